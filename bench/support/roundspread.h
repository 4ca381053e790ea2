#pragma once

#include <string>
#include <vector>

// The spread of a measure over a benchmark's rounds: "min 1.10, median 1.25, max 1.60"; "no
// rounds" when there were none.
std::string MinMedianMax(std::vector<double> values);

// The machine's load averages over 1, 5 and 15 minutes as uptime prints them, for the reader to
// judge the figures printed beside them.
std::string MachineLoad();
