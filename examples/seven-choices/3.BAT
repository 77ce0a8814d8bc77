@ECHO OFF
REM 3.BAT: choice 3 of the menu, Run Data Base.
REM Put the command that starts your data base program on the line below,
REM in place of the example, and take away its REM.
REM C:\DB\DB.EXE
MENU
