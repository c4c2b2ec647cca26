// The exit statuses of the project's tools: gaugehost and its subcommands,
// gauge-reference, simulator-reference, artgen and the benchmarks.
#pragma once

// Everything done; for `gaugehost panel --check`, nothing odd found.
inline constexpr int status_done = 0;
// It could not be done: a file that cannot be opened or written, a module
// that does not load, a link that cannot be had; for `panel --check`,
// warnings alone.
inline constexpr int status_failure = 1;
// Bad input: words the command does not take, a script line that stops the
// script, a panel configuration with an error.
inline constexpr int status_bad = 2;
