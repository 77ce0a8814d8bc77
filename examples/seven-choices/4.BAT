@ECHO OFF
REM 4.BAT: choice 4 of the menu, Play Games.
REM Put the command that starts a game, or a menu of games, on the line below,
REM in place of the example, and take away its REM.
REM C:\GAMES\GAMES.EXE
MENU
