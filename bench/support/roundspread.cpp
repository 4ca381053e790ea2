#include "bench/support/roundspread.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

std::string MinMedianMax(std::vector<double> values)
{
    if (values.empty())
        return "no rounds";
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    char text[96];
    std::snprintf(text, sizeof text, "min %.2f, median %.2f, max %.2f", values.front(), median, values.back());
    return text;
}

std::string MachineLoad()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(loadavg >> one >> five >> fifteen))
        return "load unknown";
    return "load average: " + one + ", " + five + ", " + fifteen;
}
