@ECHO OFF
REM 5.BAT: choice 5 of the menu, Format a Disk.
REM FORMAT erases everything on the disk in the drive it is given. To make
REM this choice work, check the drive letter on the line below and take
REM away its REM.
REM FORMAT A:
MENU
