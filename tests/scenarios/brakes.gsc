# Parking brake (token 323, key event 65752) and braking parachute (token
# 866, key event 66390): each handle shows its token, and a click sends the
# key event and plays the handle sound (sound 20, 0.467 s).

# As declared: the socket or pivot, the handle in two positions, the
# tooltips (a host text on the parking brake's whole gauge, a fixed text on
# the parachute's).
install Parking_Brake as brake
install Parachute as chute
bitmap brake 1
bitmap brake 2
bitmap chute 1
bitmap chute 2
token brake 2
token chute 2
flags chute 2
tooltip brake 72 68
tooltip chute 5 5

# The parking brake is set above 16300; the parachute is pulled only at
# exactly 1. Values that compare with nothing show the handles released.
set 323 16300
set 866 0.5
update
value brake 2
value chute 2
set 323 16301
set 866 1
update
value brake 2
value chute 2
set 323 inf
set 866 2
update
value brake 2
value chute 2
set 323 nan
set 866 nan
update
value brake 2
value chute 2
setu 866 1
update
value chute 2

# Every click sends the key event and plays the sound, whatever the handle
# shows. A second click while the sound plays lets it run on; after it has
# ended it sounds again.
click brake 0 0
click brake 69 69
wait 1
click chute 30 30
click chute 119 119
wait 1
click chute 75 75

# Outside the click boxes, and with the right button or held, nothing.
click brake 70 35
click chute 29 75
click chute 120 75
click chute 75 75 right
click brake 35 35 repeat

# The handle moves only when the simulator changes the token.
set 323 0
update
value brake 2
wait 1
click brake 35 35
update
value brake 2
set 323 32767
update
value brake 2

# Without sound, the clicks still send their key events.
fault device
reinstall brake
wait 1
click brake 35 35
click chute 75 75
