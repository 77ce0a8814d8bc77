@ECHO OFF
REM 2.BAT: choice 2 of the menu, Run Spreadsheet.
REM Put the command that starts your spreadsheet on the line below,
REM in place of the example, and take away its REM.
REM C:\CALC\CALC.EXE
MENU
