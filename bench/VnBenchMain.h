#pragma once

// The main shared by the benchmark programs.

#include <functional>

/// Runs `work` after the last benchmark, while the application object still
/// lives: a window kept between runs must close before it goes.
void VnBenchAtEnd(std::function<void()> work);
