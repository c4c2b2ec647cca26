# Registration plate: text, font and colour from the parameter string.

# Without a string, and with one not starting with t: N700MS in white Arial.
install Registration
install Registration as plain with xyz
install Registration as empty with
update
text Registration 2
color Registration 2
font Registration 2
text plain 2
text empty 2
value Registration 2
flags Registration 2

# No blank: the text alone, the style as declared.
install Registration as dabcd with tD-ABCD
# An underscore is a blank; r0 leaves green and blue at full: cyan.
install Registration as cyan with tD_ABCD r0
# Out of range parts become 255: yellow.
install Registration as yellow with tX r300 g-5 b0
# f takes the rest of the string, so r0 is part of the font name.
install Registration as black with tX fArial Black r0
install Registration as azur with tF_AZUR r255 g200 b0 fCourier New
update
text dabcd 2
color dabcd 2
text cyan 2
color cyan 2
text yellow 2
color yellow 2
font black 2
color black 2
text azur 2
font azur 2
color azur 2

# t alone: an empty plate.
install Registration as blank with t
# The slash comes before the blank: no style, and the text is cut at the
# plate's seven characters.
install Registration as slash with tA/B fArial
# Underscores after a comment character stay.
install Registration as comment with tA_B#C_D
# Longer than the plate, and a font name longer than its 31 characters.
install Registration as long with tABCDEFGHIJKL fABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij
update
text blank 2
text slash 2
font slash 2
color slash 2
text comment 2
text long 2
font long 2

# Nothing is clickable and there is no tooltip.
click Registration 75 12
tooltip Registration 75 12
