# NAV-GPS and autopilot switches: both levers show the simulator's state
# (tokens 848 and 103) and a click only sends a key event, with the switch
# click (sound 10).

install NAV_GPS_AP_Switches as switches
bitmap switches 1
bitmap switches 2
bitmap switches 3
flags switches 2
flags switches 3
token switches 2
token switches 3

# Tooltips: the upper 56 rows are the NAV-GPS switch's, rows 56 to 86 the
# autopilot switch's.
tooltip switches 20 0
tooltip switches 20 55
tooltip switches 20 56
tooltip switches 42 86

# The levers follow their tokens at every update: frame 0 NAV and
# autopilot off, frame 1 GPS and engaged.
update
value switches 2
value switches 3
set 848 1
set 103 1
update
value switches 2
value switches 3
set 848 0
update
value switches 3

# Every NAV-GPS click sends 66375 and clicks, whatever the lever shows; the
# lever moves only when the simulator changes token 848.
click switches 18 30
update
value switches 3
wait 1
set 848 1
click switches 18 30
update
value switches 3

# Autopilot engaged: a click disengages it, whatever the director does.
wait 1
set 103 1
set 792 0
click switches 20 67
wait 1
set 792 1
click switches 20 67
# Disengaged with the director on: a click engages it.
wait 1
set 103 0
click switches 20 67
# Disengaged with the director off: nothing, not even the click sound.
wait 1
set 792 0
click switches 20 67

# The click boxes: NAV-GPS x 8 to 28, y 11 to 52; autopilot x 1 to 42,
# y 57 to 77. Left clicks only.
set 103 1
wait 1
click switches 8 11
wait 1
click switches 28 52
click switches 7 30
click switches 29 30
click switches 18 10
click switches 18 53
wait 1
click switches 1 57
wait 1
click switches 42 77
click switches 0 67
click switches 20 56
click switches 20 78
click switches 18 30 right
click switches 20 67 right

# Without sound (no audio device for the gauge installed now, which switches
# sound off for the whole module) the switches still send their events.
fault device
kill switches
install NAV_GPS_AP_Switches as switches
wait 1
click switches 18 30
click switches 20 67
