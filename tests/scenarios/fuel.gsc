# Fuel quantity and tank lights. Tank levels: 8388608 full, 0 empty.

# ---- Main tanks' quantity: kilograms of tank 1 (token 289) and the side's
# tank 2 (291 left, 297 right) ----
install Main_Fuel_Quantity_B as quantity
bitmap quantity 2
bitmap quantity 3
flags quantity 1
flags quantity 2
flags quantity 4
tooltip quantity 100 100
# Empty: both needles on 0 at the lower left.
update
value quantity 2
value quantity 3
angle quantity 3
# Tank 1 and the left tank 2 full: 1185.8 kg on the left needle, on the
# bottom stop past 10; the right needle counts tank 1 alone.
set 289 8388608
set 291 8388608
update
value quantity 3
angle quantity 3
value quantity 2
# Half of tank 1 and a quarter of the right tank 2: 359.34 + 116.78 kg.
set 289 4194304
set 297 2097152
update
value quantity 2
angle quantity 2
# Levels the simulator never gives: NaN reads 0, infinities and huge levels
# rest on the stops.
set 289 nan
update
value quantity 2
set 289 inf
update
value quantity 2
angle quantity 2
set 289 -inf
update
value quantity 3
angle quantity 3
# An integer token read as a double: a tiny positive level.
setu 289 0xFFFFFFFF
set 291 0
update
value quantity 3
# The panel's electrics failed: both needles at zero.
set 289 8388608
fail 20
update
value quantity 2
value quantity 3
angle quantity 3
repair 20

# ---- Tank lights: frame 0 red (empty), 1 amber (ten percent left), none
# drawn otherwise ----
install Fuel_Tanks_Lights_B as plan
bitmap plan 1
bitmap plan 2
flags plan 2
flags plan 12
tooltip plan 80 80
# Each light's tank, in chain order: 7 right and left, 6 right and left, 5
# right and left, 3, 2 right and left, 1 twice.
token plan 2
token plan 3
token plan 4
token plan 5
token plan 6
token plan 7
token plan 8
token plan 9
token plan 10
token plan 11
token plan 12
# Whole tanks: tank 2 left at 838860.7 amber, at 838860.8 dark, at 0 red;
# the same rule for tank 1's two lights.
set 291 838860.7
set 289 838860.8
update
value plan 10
value plan 11
value plan 12
set 291 838860.8
set 289 0
update
value plan 10
value plan 11
value plan 12
set 291 0
update
value plan 10
# Tanks 5 and 6 left (token 293): 4000000 tank 6 amber, tank 5 dark;
# 3927393 tank 6 red, tank 5 dark; 392739 tank 6 red, tank 5 amber; 0 both
# red; 4373515.4 (ten percent of tank 6 left) both dark.
set 293 4000000
update
value plan 5
value plan 7
set 293 3927393
update
value plan 5
value plan 7
set 293 392739
update
value plan 5
value plan 7
set 293 0
update
value plan 5
value plan 7
set 293 4373515.4
update
value plan 5
value plan 7
drawn plan 7
# The right side reads its own tank.
set 299 392739.4
update
value plan 4
value plan 6
# A NaN level lights nothing; a negative one counts as almost empty.
set 383 nan
set 301 -1
update
value plan 8
value plan 2
# The panel's electrics failed: the lights are still drawn (action 0).
fail 20
update
drawn plan 2
repair 20

# ---- Red lights: lit while tank 3 (token 383) is empty and the side's tank
# 6 is empty (293 left, 299 right below 3927394) ----
install Red_Fuel_Light_Left_B as left
install Red_Fuel_Light_Right_B as right
bitmap left 1
bitmap left 2
bitmap right 2
flags left 2
token left 2
token right 2
tooltip left 18 18
tooltip right 18 18
set 383 0
set 293 4000000
set 299 3927393.9
update
value left 2
value right 2
set 293 3000000
set 299 3927394
update
value left 2
value right 2
set 383 1
update
value left 2

# A click on the right light lights it for 27 updates even with full tanks;
# the left light stays dark.
set 383 8388608
set 293 8388608
set 299 8388608
click right 18 18
update 26
value right 2
value left 2
update
value right 2
update
value right 2
# Held, the button restarts the test at every repeat: 27 updates from the
# last one.
click left 0 0
update 20
click left 36 36 repeat
update 26
value left 2
update
value left 2
update
value left 2
# A right click is not a press of the button.
click left 18 18 right
update
value left 2

# Two instances of one light share its test, and each lamp evaluation counts
# it down: 13 updates light both, the 14th the first only.
install Red_Fuel_Light_Right_B as right_copy
click right_copy 18 18
update 13
value right 2
value right_copy 2
update
value right 2
value right_copy 2
kill right_copy

# The panel's electrics failed: the left light is not drawn (action 3) but
# its test still counts; the right one is drawn (action 0).
fail 20
click left 18 18
click right 18 18
update 27
drawn left 2
drawn right 2
value right 2
repair 20
update
value left 2
drawn left 2

# The test belongs to the gauge, not to an instance: it runs on after the
# instance that started it is killed, shows on a new one and on a
# reinstalled one, and ends only with the module (a reload).
click right 18 18
update 5
kill right
install Red_Fuel_Light_Right_B as right
update
value right 2
reinstall right
update
value right 2
reload
install Red_Fuel_Light_Right_B as right
update
value right 2
