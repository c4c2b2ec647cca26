# Light switches: the lever shows the light's token as the simulator gives it,
# a click on the lever sends the light's toggle key event and plays the
# switch click (sound 10).

# Every switch as declared: base plate, lever, the light's token, the tooltip
# over the whole switch.
install Landing_Lights_Switch as landing
install Taxi_Lights_Switch as taxi
install Navigation_Lights_Switch as navigation
install Panel_Lights_Switch as panel
install Recognition_Lights_Switch as recognition
install Formation_Lights_Switch as formation
bitmap landing 1
bitmap landing 2
bitmap taxi 1
bitmap taxi 2
bitmap navigation 1
bitmap navigation 2
bitmap panel 1
bitmap panel 2
bitmap recognition 1
bitmap recognition 2
bitmap formation 1
bitmap formation 2
flags landing 1
flags landing 2
flags formation 2
token landing 2
token taxi 2
token navigation 2
token panel 2
token recognition 2
token formation 2
tooltip landing 20 5
tooltip taxi 20 150
tooltip navigation 14 1
tooltip panel 14 30
tooltip recognition 1 63
tooltip formation 27 0

# The lever follows its own light's token at the next update: frame 0 down
# (off), frame 1 up (on); the value is the token's, unchanged.
update
value landing 2
set 14 1
set 619 1
value landing 2
update
value landing 2
value taxi 2
value navigation 2
value panel 2
set 369 1
set 10 1
set 621 1
set 622 1
update
value taxi 2
value panel 2
value recognition 2
value formation 2
drawn formation 2
set 622 2
update
value formation 2
drawn formation 2
set 622 0
update
value formation 2
drawn formation 2

# A left click inside the lever's box sends the toggle and plays the click,
# whatever the lever shows; the box's edges are inside, the pixels beyond
# them and right clicks do nothing.
click landing 0 29
wait 1
click landing 39 128
wait 1
click landing 20 28
click landing 20 129
click landing 20 60 right
click taxi 20 60
click navigation 0 2
click navigation 14 1
click navigation 14 62
click panel 27 61
click recognition 14 30
click formation 14 30

# The lever does not move on a click: only when the simulator changes the
# light, at the next update.
set 14 0
update
value landing 2
wait 1
click landing 20 60
update
value landing 2
set 14 1
update
value landing 2

# Two quick clicks send two toggles but give one click: the sound still
# playing (0.087 s) runs on. One update later (1/18 s) it still plays; two
# updates later it has ended and plays again.
wait 1
click panel 14 30
click panel 14 30
update
click panel 14 30
update
click panel 14 30

# Switched from the keyboard, the light moves the lever with no click.
set 10 0
update
value panel 2

# Without sound (no audio device for a switch installed now, which switches
# sound off for every gauge), a click still sends the toggle.
fault device
reinstall navigation
wait 1
click navigation 14 30
click landing 20 60
update
value navigation 2
