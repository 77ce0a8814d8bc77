@ECHO OFF
REM 7.BAT: choice 7 of the menu, Check the Hard Disk.
REM CHKDSK reports what it finds and, with /F, mends it. To make this
REM choice work, check the drive on the line below and take away its REM.
REM CHKDSK C:
MENU
