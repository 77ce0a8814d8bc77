@ECHO OFF
REM 6.BAT: choice 6 of the menu, Backup Hard Disk To Floppies.
REM BACKUP replaces what is on the floppies it writes to, and asks for each
REM one in turn. To make this choice work, check the drives on the line
REM below and take away its REM.
REM BACKUP C:\*.* A: /S
MENU
