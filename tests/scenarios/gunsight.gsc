# Gunsight: one flag, shown at load, flipped by a click on the switch gauge
# or on the sight's base; the sight's icon hides itself while it is off.
# Nothing is sent to the simulator and nothing sounds.

# As declared: the black background that sizes the gauge, the sight over
# it; the switch is one black square. Right after loading the sight is
# drawn.
install Shooting_Sight as sight
install Shooting_Sight_Switch as switch
bitmap sight 1
bitmap sight 2
flags sight 1
bitmap switch 1
flags switch 1
tooltip sight 117 100
tooltip switch 10 10
update
value sight 2
flags sight 2
drawn sight 2

# The switch hides the sight at the next update, a second click brings it
# back.
click switch 0 0
flags sight 2
update
flags sight 2
drawn sight 2
value sight 2
click switch 19 19
update
flags sight 2
drawn sight 2

# The sight's base, its lowest 80 rows, flips it too, and still does while
# nothing is drawn there. Above the base, and with the right button or
# held, nothing happens.
click sight 0 250
update
drawn sight 2
click sight 234 329
update
drawn sight 2
click sight 117 249
click sight 117 300 right
click sight 117 300 repeat
click switch 10 10 right
update
drawn sight 2

# One click on each gauge leaves the sight as it was; every instance of
# either gauge works the same flag.
click switch 10 10
click sight 117 300
update
drawn sight 2
install Shooting_Sight as second_sight
click switch 10 10
update
drawn sight 2
drawn second_sight 2

# The flag lives as long as the module: a new instance shows it hidden,
# and after a reload the sight is drawn again.
kill sight
install Shooting_Sight as sight
update
drawn sight 2
reload
install Shooting_Sight as sight
update
drawn sight 2
