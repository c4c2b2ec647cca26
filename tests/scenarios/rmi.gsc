# RMI and RMI switch. The card turns with the heading; needle 2 shows the
# second NAV receiver's bearing, needle 1 the ADF's or VOR1's as the switch
# selects. The receivers are off in this script (their radios are not
# installed), so both needles rest at 90, pointing right, whatever their
# tokens say.

install RMI
# Dial, card (turned by token 84), needle 2 (token 59), needle 1 (declared
# with token 550), bezel.
bitmap RMI 1
bitmap RMI 2
bitmap RMI 3
bitmap RMI 4
bitmap RMI 5
flags RMI 1
flags RMI 2
flags RMI 3
flags RMI 5
token RMI 2 rot
token RMI 3
token RMI 4
# No mouse areas at all: no tooltip, and a click does nothing.
tooltip RMI 140 138
click RMI 140 138

# Needle 1 starts on the ADF: the first update moves its token from 550 to
# 39. With the ADF and NAV2 off both needles rest; the card shows the
# heading.
set 84 90
set 59 45
set 39 200
set 550 300
setu 46 0
update
value RMI 2 rot
value RMI 3
angle RMI 3
value RMI 4
angle RMI 4
token RMI 4

# The switch: base plate and knob, frame 0 at RC (the ADF).
install RMI_Switch
bitmap RMI_Switch 1
bitmap RMI_Switch 2
flags RMI_Switch 2
tooltip RMI_Switch 40 15
update
value RMI_Switch 2

# A click turns it to VOR1 with a click sound and no key event; the RMI
# reads token 550 from the next update on. With NAV1 off the needle rests.
click RMI_Switch 40 15
token RMI 4
update
token RMI 4
value RMI_Switch 2
value RMI 4
# With the VOR flag bit set it rests too.
setu 46 0x80
update
value RMI 4
setu 46 0

# Clicking again returns it to the ADF: a second click sound, no key event.
wait 1
click RMI_Switch 40 15
update
token RMI 4
value RMI_Switch 2

# The switch's box: x 11 to 70, the whole height; left clicks only.
wait 1
click RMI_Switch 10 15
click RMI_Switch 71 15
click RMI_Switch 40 15 right
click RMI_Switch 11 0
wait 1
click RMI_Switch 70 29
update
value RMI_Switch 2

# Two clicks within the click's length (0.087 s) give one sound.
wait 1
click RMI_Switch 40 15
click RMI_Switch 40 15
update
value RMI_Switch 2

# The card turns with token 84 whatever the switch and the radios do.
set 84 -30.5
update
value RMI 2 rot
set 84 359
click RMI_Switch 40 15
update
value RMI 2 rot

# A panel power failure freezes the card and both needles.
fail 20
set 84 120
update
value RMI 2 rot
value RMI 3
repair 20
update
value RMI 2 rot

# The switch's position outlives its instance: killed and installed again,
# it still stands at VOR1.
value RMI_Switch 2
kill RMI_Switch
install RMI_Switch
update
value RMI_Switch 2
token RMI 4

# A fresh module starts at the ADF; an RMI without a switch stays there.
reload
install RMI
update
update
token RMI 4
