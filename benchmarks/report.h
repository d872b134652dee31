// A benchmark is a test that adds rows to the table of ./bench. It has a process of its own and may use any fixture.
// A speed goal is a ratio to a yardstick timed in the same run, so it means the same on any computer; a miss is
// reported, but fails nothing.
#pragma once

#include <functional>
#include <string_view>

namespace zorv::test {

using Seconds = double;

// The processor time of one call: the best of several rounds, which is the least disturbed one.
Seconds Time(const std::function<void()>& work);

// The common yardstick of the graphical setup: Cairo blending one translucent 1024 x 768 picture over another.
Seconds OneBlend();

// Returns the ratio.
double ReportRatio(std::string_view what, Seconds measured, std::string_view yardstick, Seconds yardstickTime,
                   double atMost);
void ReportFigure(std::string_view what, double figure, std::string_view unit, double atMost);

}  // namespace zorv::test
