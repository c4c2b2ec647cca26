# ADF radio: the frequency (token 16, hundreds to units of kHz in BCD; token
# 18, the tenths plus 256 from 1000 kHz up) turns the scale disk by the
# selected band's rule and shows on the display while the mode switch is on.
# The crank tunes in five steps per click within the band, the band knob
# sets the frequency to the edge two bands share (66122, BCD tenths). Mode
# switch and volume send ADF audio on (65841) or off (65836) at every update.

# At install the band is chosen from the frequency and the disk set to it:
# 410.0 kHz is band 1 at 105, 410.1 band 2 at 0.04, 850.0 band 2 at 176.
setu 16 0x0410
install Radio_ADF_N as adf
bitmap adf 1
bitmap adf 2
bitmap adf 3
bitmap adf 7
bitmap adf 10
flags adf 2
flags adf 4
flags adf 7
token adf 4
token adf 8
font adf 4
color adf 4
update
value adf 2
value adf 6
value adf 7 rot
setu 18 1
reinstall adf
update
value adf 2
value adf 6
value adf 7 rot
setu 16 0x0850
setu 18 0
reinstall adf
update
value adf 2
value adf 6
angle adf 6
value adf 7 rot
tooltip adf 10 10

# Mode switch at OFF: six spaces, the lamp dark, the switch on frame 0, the
# disk held, the crank at 60; each update sends audio off twice.
setu 16 0x0500
update
text adf 4
value adf 9
drawn adf 9
value adf 10
value adf 2
value adf 5
angle adf 5

# At OFF the band and tune clicks do nothing and play nothing.
click adf 180 150
click adf 140 150
click adf 190 250
click adf 140 250
click adf 190 250 right

# Mode switch on, with a click: the disk follows the frequency on band 2,
# the display shows it with its leading zero; volume down, audio off once.
click adf 270 250
update
value adf 10
value adf 9
text adf 4
value adf 2
value adf 8

# Volume up: audio on twice per update.
wait 1
click adf 60 220
update
value adf 8

# From 1000 kHz up the display drops the leading zero.
setu 16 0x0234
setu 18 0x0105
update
text adf 4

# Band up from band 1 tunes 410.0 kHz and sets the disk to 0; band down from
# band 3 tunes 850.0 and sets it to 176 (on band 2). Band up at band 3 and
# down at band 1 do nothing and play nothing. (The simulator of this script
# does not tune: the tokens stay where the script sets them.)
setu 16 0x0300
setu 18 0
reinstall adf
update
value adf 6
wait 1
click adf 140 150
wait 1
click adf 180 150
update
value adf 6
value adf 7 rot
wait 1
click adf 180 150
update
value adf 6
angle adf 6
value adf 7 rot
wait 1
click adf 180 150
wait 1
click adf 140 150
update
value adf 6
wait 1
click adf 140 150
wait 1
click adf 140 150
update
value adf 6

# The disk stands where a band click set it until the next update turns it
# by the frequency; with the mode switch off at once, it stays there.
wait 1
click adf 180 150
wait 1
click adf 270 250
update
value adf 2
wait 1
click adf 270 250
wait 1
click adf 180 150
wait 1
click adf 140 150
wait 1
click adf 270 250
update
value adf 2
wait 1
click adf 270 250
wait 1
click adf 140 150

# Tuning on band 1 at 406 kHz: a left click up would pass 410 and sends
# nothing, the crank stays; a right click sends five 0.1 kHz steps and turns
# the crank one unit (three degrees). Down left and right both fit.
setu 16 0x0406
update
click adf 190 250
update
value adf 5
click adf 190 250 right
update
value adf 5
angle adf 5
click adf 140 250
click adf 140 250 right
click adf 140 250 repeat
update
value adf 5

# The clicks judge by the frequency of the last update, not the tokens now.
setu 16 0x0200
click adf 140 250
update
click adf 140 250
click adf 140 250 right
setu 18 5
update
click adf 140 250 right
setu 16 0x0405
setu 18 0
update
click adf 190 250
setu 18 5
update
click adf 190 250
click adf 190 250 right

# Band 2 and 3 bounds: down to 415 by fives and 410.5 by halves, up to
# 849.5 by halves; down from 1850.5, up to 1745 by fives and on by halves.
setu 16 0x0410
setu 18 1
reinstall adf
setu 16 0x0415
setu 18 0
update
click adf 140 250
setu 16 0x0414
update
click adf 140 250
click adf 140 250 right
setu 16 0x0849
setu 18 5
update
click adf 190 250 right
setu 18 6
update
click adf 190 250 right
setu 16 0x0850
setu 18 0x0105
reinstall adf
update
value adf 6
value adf 2
click adf 140 250
setu 16 0x0745
setu 18 0x0100
update
click adf 190 250
setu 18 0x0101
update
click adf 190 250
click adf 190 250 right

# A frequency set from outside the band (the keyboard) still turns the disk
# by the selected band's rule, beyond its scale's ends.
setu 16 0x0400
setu 18 0
update
value adf 2
value adf 6

# Switching the mode off holds the disk where it stood and blanks the
# display; the crank keeps its turns.
wait 1
click adf 270 250
setu 16 0x0600
update
value adf 2
text adf 4
value adf 5

# A failed electrical panel hides the display and the lamp.
wait 1
click adf 270 250
fail 20
update
drawn adf 4
drawn adf 9
drawn adf 2
repair 20

# Token values out of every band: nibbles above 9 read as 9, tenths above 9
# as 9, the thousands only as a flag. The display never holds more than six
# characters.
setu 16 0xFFFFFFFF
setu 18 0xFFFFFFFF
update
text adf 4
value adf 2
set 16 -inf
set 18 nan
update
text adf 4
value adf 2
set 16 1e300
set 18 1e300
update
text adf 4

# Without sound the switches still work.
fault device
reinstall adf
wait 1
click adf 270 250
update
value adf 10
