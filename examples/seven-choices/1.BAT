@ECHO OFF
REM 1.BAT: choice 1 of the menu, Run Word Processor.
REM Put the command that starts your word processor on the line below,
REM in place of the example, and take away its REM.
REM C:\WP\WP.EXE
MENU
