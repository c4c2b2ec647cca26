# Engine dials: speed (N2), corrected N1, exhaust temperature, fuel and oil
# pressure. The left needle reads engine 1, the right engine 2; the host turns
# every needle through its table.

# The speed dials as declared: the right small pointer, the left small
# pointer, the right main pointer (marked D) and the left main pointer
# (marked G) between the dial and the glass, each on its engine's token.
install Engine_RPM as rpm
install Engine_Corrected_N1 as n1
bitmap rpm 1
bitmap rpm 2
bitmap rpm 3
bitmap rpm 4
bitmap rpm 5
bitmap rpm 6
flags rpm 1
flags rpm 2
flags rpm 5
flags rpm 6
token rpm 2
token rpm 3
token rpm 4
token rpm 5
token n1 2
token n1 3
token n1 4
token n1 5
bitmap n1 4
bitmap n1 5
tooltip rpm 150 150
tooltip n1 150 150

# At rest every pointer stands up.
update
angle rpm 2
angle rpm 3
angle rpm 4
angle rpm 5
# Speed 100 (8000 rpm) on the left engine: the main pointer on 8 (288
# degrees past the top), the small one on 0 after eight whole turns; 50
# (4000 rpm) on the right engine: its main pointer on 4, its small one on 0
# after four.
set 625 100
set 644 50
update
angle rpm 5
angle rpm 3
angle rpm 4
angle rpm 2
# 5.5 units (440 rpm) on corrected N1: the small pointer on 4.4, the main one
# a little past 0.
set 626 5.5
update
angle n1 3
angle n1 5
angle n1 2

# Exhaust temperature, degrees Rankine: the right needle (element 2) on 577,
# the left on 567, each on its own mirrored scale.
install Exhaust_Temp as egt
bitmap egt 2
bitmap egt 3
token egt 2
token egt 3
flags egt 2
flags egt 4
tooltip egt 150 150
update
angle egt 2
angle egt 3
# 1391.67 puts both on 500 degrees Celsius; 2500 leaves them on the 800 stop,
# as does 1931.67 (800 itself).
set 567 1391.67
set 577 1391.67
update
angle egt 2
angle egt 3
set 567 2500
set 577 1931.67
update
angle egt 3
angle egt 2
set 567 1e300
update
angle egt 3

# Fuel pressure, pounds per square foot: -500 leaves the needle on its zero
# stop, 4175.82 puts it on the band at 2 bar.
install Fuel_Pressure as fuel
token fuel 2
token fuel 3
bitmap fuel 2
bitmap fuel 4
tooltip fuel 150 150
update
angle fuel 2
angle fuel 3
set 464 -500
set 425 4175.82
update
angle fuel 2
angle fuel 3
set 464 4175.82
set 425 -500
update
angle fuel 2
angle fuel 3

# Oil pressure: 9000 lies between the 4 and 5 bar rows, interpolated; 41758.2
# (20 bar) and anything above on the end mark.
install Oil_Pressure as oil
token oil 2
token oil 3
bitmap oil 1
bitmap oil 2
tooltip oil 150 150
set 457 8351.64
set 418 9000
update
angle oil 2
angle oil 3
set 457 41758.2
set 418 100000
update
angle oil 2
angle oil 3

# An engine failure leaves every needle reading (action 0).
fail 2
set 644 25
update
drawn rpm 4
angle rpm 4
value egt 3
repair 2
