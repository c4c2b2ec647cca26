# A gauge is as large as its background bitmap, the root's: the whole-gauge
# region ends at its edges. The Windows host reads the bitmap out of the DLL.
install Map_Toggle
tooltip Map_Toggle 0 0
tooltip Map_Toggle 18 18
tooltip Map_Toggle 19 9
tooltip Map_Toggle 9 19
install Fuel_Tanks_Toggle_B as tanks
tooltip tanks 99 144
tooltip tanks 100 144
tooltip tanks 99 145

# The native host draws the gauge as it stands; the Windows host draws
# nothing but takes the line as well.
update
render tanks /dev/null
