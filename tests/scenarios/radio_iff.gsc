# IFF transponder: the code of token 38 (four octal digits in BCD) on two
# wheels of two rings and in four digit windows, stepped one digit at a time
# while the MASTER knob is at NORM. The MASTER knob lights the lamps, the
# label strip and the windows; the MODE 2 and MODE 3 switches only move. The
# knob and the switches click (sound 30).

install Radio_IFF_XPDR as iff
bitmap iff 1
bitmap iff 2
bitmap iff 3
bitmap iff 4
bitmap iff 7
bitmap iff 11
bitmap iff 13
bitmap iff 15
flags iff 2
flags iff 7
token iff 7 x
token iff 8 x
token iff 9 x
token iff 10 x
tooltip iff 180 300

# Code 1200 with the MASTER knob at OFF: the wheels and windows still show
# it, unlit; both lamps dark; no digit button sends anything.
setu 38 0x1200
update
value iff 6
value iff 5
value iff 4
value iff 3
value iff 10 x
value iff 9 x
value iff 8 x
value iff 7 x
angle iff 6
angle iff 5
angle iff 4
flags iff 2
flags iff 7
flags iff 10
value iff 13
value iff 14
drawn iff 13
value iff 15
click iff 90 225
click iff 130 225
click iff 90 250
click iff 130 250
click iff 245 225
click iff 285 225
click iff 245 250
click iff 285 250

# 7700: windows 7, 7, 0, 0; the rings on their 7 and 0 positions.
setu 38 0x7700
update
value iff 10 x
value iff 9 x
value iff 8 x
value iff 7 x
angle iff 6
angle iff 5
angle iff 4
angle iff 3

# MASTER to NORM, with a click: lamps lit, strip and windows luminous.
click iff 130 100
update
value iff 15
value iff 13
value iff 14
flags iff 2
flags iff 7
flags iff 8
flags iff 9
flags iff 10
flags iff 3

# Each digit button sends its own key event once a click; held, once each
# repeat; right clicks do nothing.
click iff 90 225
click iff 130 225
click iff 90 250
click iff 130 250
click iff 245 225
click iff 285 225
click iff 245 250
click iff 285 250
click iff 285 250 repeat
click iff 285 250 repeat
click iff 285 250 right

# The box sets no bounds: at 7777 up still sends, at 0000 down still sends.
setu 38 0x7777
update
click iff 130 225
setu 38 0x0000
update
click iff 90 225

# MODE 2 and MODE 3 flip only their own lever, with a click and no key event.
wait 1
click iff 229 50
update
value iff 12
value iff 11
wait 1
click iff 226 150
update
value iff 12
value iff 11
wait 1
click iff 229 50
update
value iff 12
value iff 11
value iff 15

# A failed electrical panel hides the strip, the rings, the windows and the
# lamps; the switches and the knob stay.
fail 20
update
drawn iff 2
drawn iff 3
drawn iff 6
drawn iff 7
drawn iff 10
drawn iff 13
drawn iff 14
drawn iff 11
drawn iff 15
repair 20

# Back to OFF: the windows and the strip lose their glow, the code stays.
setu 38 0x4521
wait 1
click iff 130 100
update
flags iff 2
flags iff 9
value iff 10 x
value iff 9 x
value iff 8 x
value iff 7 x
click iff 285 250

# Any token value keeps every digit within the rings' 0 to 7: a nibble
# above 7 reads as 7, bits above the four digits are ignored.
setu 38 0x89AB
update
value iff 10 x
value iff 7 x
value iff 3
setu 38 0xFFFF1234
update
value iff 10 x
value iff 9 x
value iff 8 x
value iff 7 x
set 38 nan
update
value iff 6
value iff 3

# Without sound the knob still works; the state survives a reinstall.
fault device
reinstall iff
wait 1
click iff 130 100
update
value iff 15
reinstall iff
update
value iff 15
