# A script stops at its first bad line: what came before it is printed, the
# error names the file and the line, and nothing after it runs.
install Radios_Toggle
click Radios_Toggle 9 9
text Radios_Toggle 1
click Radios_Toggle 9 9
