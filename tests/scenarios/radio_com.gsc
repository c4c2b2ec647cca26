# COM radio: four digit knobs show the COM1 frequency of token 23 (BCD, the
# leading 1 and everything below 10 kHz left out); their halves send the
# simulator's 1 MHz and 25 kHz steps within 118.000 to 135.975 MHz. The power
# switch lights the amber lamp and clicks (sound 30); it does not gate tuning.

install Radio_COM as com
bitmap com 1
bitmap com 2
bitmap com 5
bitmap com 6
bitmap com 7
flags com 2
flags com 7

# With token 23 unset (0) the digits read 100.00: every knob on its 0 frame;
# the lamp is dark and the switch off until the pilot switches it on.
update
value com 2
value com 3
value com 4
value com 5
value com 6
value com 7
drawn com 7

# 118.45 MHz: tens 1, units 8, tenths 4, channel 50 (frame 2); the tooltip
# over the whole box, the host's text for the region.
setu 23 0x1845
update
value com 4
value com 3
value com 2
value com 5
tooltip com 10 10
tooltip com 120 150

# The 25 kHz channel knob and the tooltip: .x0 00, .x2 25, .x5 50, .x7 75;
# any other last digit shows 00.
setu 23 0x1802
update
value com 5
tooltip com 10 10
setu 23 0x1805
update
value com 5
tooltip com 10 10
setu 23 0x3597
update
value com 4
value com 3
value com 2
value com 5
tooltip com 10 10
setu 23 0x1803
update
value com 5
setu 23 0x1809
update
value com 5

# At 118.000 tens down and units down send nothing; tenths down sends four
# 25 kHz steps, the 25 kHz half one.
setu 23 0x1800
update
click com 50 30
click com 100 30
click com 150 30
click com 205 30

# Tens down from 128.xx sends ten 1 MHz steps; at 127.xx nothing. The click
# reads the token itself: no update is needed.
setu 23 0x2800
click com 50 30
setu 23 0x2700
click com 50 30

# Tens up from 125.xx sends ten steps (to 135.xx); at 126.xx nothing.
setu 23 0x2500
click com 80 30
setu 23 0x2600
click com 80 30

# Units up at 135.xx sends nothing, at 134.xx one step; units down at 119.xx
# one.
setu 23 0x3500
click com 130 30
setu 23 0x3400
click com 130 30
setu 23 0x1900
click com 100 30

# Tuned to 136.xx from elsewhere: the tenths-up and 25 kHz up halves send
# nothing, the down halves still work. They test the MHz of the last update.
setu 23 0x3600
update
click com 180 30
click com 225 30
click com 150 30
click com 205 30

# The tenths and 25 kHz halves refresh only the hundredths: after the token
# moves to 118.xx without an update they still judge by 136.
setu 23 0x1845
click com 225 30
update
click com 225 30

# The two 25 kHz boxes overlap over x = 214 to 219: step down wins there;
# from x = 220 the up half takes the click. Repeats while held step again.
click com 214 30
click com 219 30
click com 220 30
click com 233 30
click com 225 30 repeat
click com 225 30 right

# The power switch: on lights the lamp and moves the switch, with a click;
# twice returns it to off with a second click. The knobs and the tooltip
# show the frequency either way.
click com 40 160
update
value com 6
value com 7
drawn com 7
tooltip com 10 10
wait 1
click com 40 160
update
value com 6
value com 7
drawn com 7
value com 3
tooltip com 10 10

# Tuning does not need the power.
click com 130 30

# A failed avionics bus hides the units knob and the lamp.
wait 1
click com 40 160
fail 21
update
drawn com 3
drawn com 7
drawn com 2
repair 21
update
drawn com 3

# Out of the band the digits still stay on the knobs' frames: nibbles above
# 9 read as 9, below 0x1000 the digits read 10x MHz; the tooltip stays a
# frequency of seven characters.
setu 23 0xFFFF
update
value com 4
value com 3
value com 2
value com 5
tooltip com 10 10
setu 23 0x0000
update
value com 4
value com 3
tooltip com 10 10
click com 100 30
click com 50 30
set 23 -1e300
update
value com 4
value com 2
tooltip com 10 10

# A power click still toggles and the frequency still shows when sound has
# gone off for the module.
wait 1
fault device
reinstall com
click com 40 160
update
value com 6
fault none
kill com
