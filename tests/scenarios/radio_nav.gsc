# NAV radios: NAV1 (token 24) and NAV2 (token 27) are one design. Drums and
# two knobs show the frequency (BCD, the leading 1 left out); the knobs step
# it while the receiver is on. The receiver switch and the volume knob are
# the box's own; between them they send NAV audio on (65837) or off (65832)
# at every update. Switch and knob clicks play sound 30.

install Radio_NAV1 as nav1
install Radio_NAV2 as nav2
bitmap nav1 1
bitmap nav2 1
bitmap nav1 2
bitmap nav1 5
bitmap nav1 6
bitmap nav1 7
bitmap nav1 8
bitmap nav2 9
bitmap nav2 10
bitmap nav2 11
flags nav1 2
flags nav1 10
flags nav1 11

# 112.35 MHz on NAV1, 117.95 on NAV2. Receivers off: the drums show the
# frequency unlit, the lamp is dark, and each update sends audio off twice
# per radio (knob down, switch OFF).
setu 24 0x1235
setu 27 0x1795
update
value nav1 5 y
value nav1 4 y
value nav1 3 y
value nav1 2 y
value nav1 6
value nav1 7
value nav1 8
value nav1 9
value nav1 10
value nav1 11
drawn nav1 11
flags nav1 2
flags nav1 6
value nav2 4 y
value nav2 3 y
value nav2 2 y
tooltip nav1 5 5
tooltip nav2 150 90
tooltip nav2 70 40

# Receiver off: no frequency click sends anything.
click nav1 70 40
click nav1 90 40
click nav1 185 40
click nav1 200 40

# The switch's upper half turns the receiver on with a click and no key
# event; the lamp lights and the drums look lit. Volume still down: audio
# off once per update, from the knob.
click nav1 38 40
update
value nav1 10
value nav1 11
flags nav1 2
flags nav1 3
flags nav1 4
flags nav1 5
flags nav1 6
flags nav2 2
value nav1 9

# The upper half again does nothing, and plays nothing.
wait 1
click nav1 38 40

# Volume up: both on, audio on twice per update.
click nav1 250 60
update
value nav1 9
wait 1
click nav1 250 60

# MHz knob with the receiver on: down and up within 108 to 117 MHz; the kHz
# knob's channel steps have no bound of the box's own. Each click reads the
# token. Held, they repeat.
click nav1 70 40
click nav1 90 40
click nav1 185 40
click nav1 200 40
click nav1 200 40 repeat
click nav1 200 40 right
setu 24 0x0800
click nav1 70 40
click nav1 90 40
setu 24 0x1795
click nav1 90 40
click nav1 70 40
setu 24 0x1600
click nav1 90 40

# The MHz knob stands up at 108 and down at 112; the kHz knob turns with the
# hundredths.
setu 24 0x0800
update
angle nav1 8
angle nav1 7
setu 24 0x1250
update
angle nav1 8
angle nav1 7
value nav1 7
tooltip nav1 5 5

# Drums stand on whole digits only, the tens drum on 0 or 1.
setu 24 0x1099
update
value nav1 5 y
value nav1 4 y
value nav1 3 y
value nav1 2 y

# The lower half switches off: a click and audio off at once, then the
# updates' audio off; the drums go dark.
wait 1
click nav1 38 70
update
flags nav1 2
value nav1 11
wait 1
click nav1 38 70

# The volume knob's left half turns it down, with a click; again does
# nothing.
wait 1
click nav1 230 60
wait 1
click nav1 230 60
update

# Both radios on one panel send the same audio events, each as its own two
# states call for: NAV1 on and up (twice on), NAV2 off and down (twice off).
wait 1
click nav1 38 40
wait 1
click nav1 250 60
update

# A reinstalled NAV1 keeps its switch and knob (audio off sent at install);
# a reinstalled NAV2 comes back off and down.
click nav2 38 40
click nav2 250 60
update
reinstall nav1
reinstall nav2
update
value nav1 10
value nav1 9
value nav2 10
value nav2 9
kill nav2

# NAV2's own key events.
install Radio_NAV2 as nav2
click nav2 38 40
setu 27 0x1200
click nav2 70 40
click nav2 90 40
click nav2 185 40
click nav2 200 40

# A failed avionics bus hides the drums, the fixed 1, the volume knob and
# the lamp; the switch and the knobs stay.
fail 21
update
drawn nav2 2
drawn nav2 6
drawn nav2 7
drawn nav2 9
drawn nav2 10
drawn nav2 11
repair 21

# Any value stays within the drums and a seven-character tooltip: nibbles
# above 9 read as 9, the tens drum holds 1 from 120 MHz up.
setu 27 0xFFFF
update
value nav2 5 y
value nav2 4 y
value nav2 3 y
value nav2 2 y
tooltip nav2 5 5
set 27 nan
update
value nav2 5 y
tooltip nav2 5 5

# Without sound the switches still work.
fault device
reinstall nav1
wait 1
click nav1 38 70
update
value nav1 10
