# The navigation indicators with their receivers switched on through the
# NAV and ADF radios, and off again. The radios send their audio key events
# at every update (with the volume knobs down: 65832 from each NAV radio, 65836
# from the ADF) and their receiver and mode switch clicks play sound 30.

install Radio_NAV1
install Radio_NAV2
install Radio_ADF_N
install VOR1
install VOR2
install RMI
install RMI_Switch
install OMI_Lights

# Receivers on: the upper half of each NAV receiver lever, the ADF mode
# switch.
click Radio_NAV1 39 45
click Radio_NAV2 39 45
click Radio_ADF_N 276 254

# ---- VOR1 ----
set 40 -127
set 41 60
setu 43 1
set 44 1
set 45 350
set 84 10
# RMI needle 1 is declared on token 550 while the switch starts at the ADF:
# its very first update shows token 550's 300, the next token 39's 200.
set 39 200
set 550 300
update
value RMI 4
# The bars follow their tokens: -127 and 60.
value VOR1 3
value VOR1 4
# Both flags hidden: frame 1.
value VOR1 6
value VOR1 7
# Heading 10, course 350: d = -340, shown unwrapped as -340.
value VOR1 2
# Heading 300, course 10: d = 290, beyond 135, shown as 290.
set 84 300
set 45 10
update
value VOR1 2
value RMI 4
# The bounds are shown: d = 45, -45, 135, -135.
set 84 55
update
value VOR1 2
set 84 -35
update
value VOR1 2
set 84 145
update
value VOR1 2
set 84 -125
update
value VOR1 2
# d = 46 rests at 90.
set 84 56
update
value VOR1 2
# No usable signal (token 43 is 0): the pointer rests at 90 and the
# localizer flag shows OFF (frame 0); the glide slope flag follows token 44
# (0: shown).
setu 43 0
set 44 0
update
value VOR1 2
value VOR1 7
value VOR1 6

# ---- VOR2 ----
set 882 30
set 50 -40
setu 52 1
set 53 1
set 54 100
set 84 110
update
# Pointer 10, both flags hidden (1), bars 30 and -40.
value VOR2 2
value VOR2 6
value VOR2 7
value VOR2 3
value VOR2 4

# ---- RMI ----
set 39 200
set 550 300
set 59 45
setu 46 0
update
# ADF mode with the ADF on: needle 1 shows token 39, 200; needle 2 token 59,
# 45.
value RMI 4
value RMI 3
# To VOR1: the update of the change still shows token 39's 200, the next
# one token 550's 300.
click RMI_Switch 40 15
update
value RMI 4
update
value RMI 4
# Bit 0x80 of token 46 rests needle 1 at 90; needle 2 stays on 45.
setu 46 0x80
update
value RMI 4
value RMI 3
setu 46 0

# ---- Marker lamps ----
set 354 2
update
# The middle marker: frame 2.
value OMI_Lights 2
# A lamp test overrides it for 27 updates; the 28th shows frame 2 again.
click OMI_Lights 15 50
update 27
value OMI_Lights 2
update
value OMI_Lights 2

# ---- Receivers off again ----
# The lower half of NAV1's lever: sends 65832 at once.
click Radio_NAV1 39 70
update
# VOR1 rests: pointer 90, bars 0, flags 0.
value VOR1 2
value VOR1 3
value VOR1 4
value VOR1 6
value VOR1 7
# RMI needle 1 (VOR1 mode) rests at 90; the marker lamp is dark (0).
value RMI 4
value OMI_Lights 2
# NAV2 off: VOR2's pointer and flags rest, its bars still follow (30, -40);
# RMI needle 2 rests at 90.
click Radio_NAV2 39 70
update
value VOR2 2
value VOR2 6
value VOR2 7
value VOR2 3
value VOR2 4
value RMI 3
# Back to the ADF, then the ADF off: needle 1 rests at 90.
click RMI_Switch 40 15
click Radio_ADF_N 276 254
update
update
value RMI 4
