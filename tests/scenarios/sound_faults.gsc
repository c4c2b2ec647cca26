# Sound failures, seen through a light switch. A failing audio step switches
# sound off for every gauge until the module is unloaded; the switches go on
# sending their key events. Faults outlive a reload, `fault none` clears
# them. (The Windows host accepts fault and exe and plays through the real
# system; only the sound lines tell the two builds apart.)

# Before any lookup, and after a reload, no window class has been looked up.
windowclass

# Sound works: a click plays.
install Landing_Lights_Switch as landing
click landing 20 60

# Each step in turn fails on a freshly loaded module: the click sends its
# toggle in silence and the lever still follows the light.
fault device
reload
windowclass
install Landing_Lights_Switch as landing
click landing 20 60
set 14 1
update
value landing 2
fault none
fault cooperative
reload
install Landing_Lights_Switch as landing
click landing 20 60
fault none
fault resource
reload
install Landing_Lights_Switch as landing
click landing 20 60
fault none
fault memfile
reload
install Landing_Lights_Switch as landing
click landing 20 60
fault none
fault memory
reload
install Landing_Lights_Switch as landing
click landing 20 60
fault none
fault buffer
reload
install Landing_Lights_Switch as landing
click landing 20 60
fault none
fault lock
reload
install Landing_Lights_Switch as landing
click landing 20 60
fault none
fault play
reload
install Landing_Lights_Switch as landing
click landing 20 60
wait 1
click landing 20 60

# Steps add up; `fault none` clears them all, and the next load sounds again.
fault memory
fault buffer
fault none
reload
install Landing_Lights_Switch as landing
click landing 20 60

# The first failure silences every gauge, those loaded before it too, and
# clearing the fault does not bring sound back while the module stays loaded.
install Panel_Lights_Switch as panel
click panel 14 30
fault buffer
install Taxi_Lights_Switch as taxi
fault none
wait 1
click landing 20 60
click panel 14 30
click taxi 20 60
reinstall landing
wait 1
click landing 20 60

# The program the module sees: a path with blanks in it, under either name
# rule; the gauges work under both.
reload
exe C:\Program Files\Microsoft Games\Combat Flight Simulator 2\CFS2.EXE
install Landing_Lights_Switch as landing
click landing 20 60
exe D:\Flight Simulator 2004\fs9.exe
reinstall landing
wait 1
click landing 20 60

# An audio step the host does not know stops the script.
fault speaker
