// A probe for the build: a conversion that every compiler here warns of, which the presets
// make an error. It is compiled alone, into no program, and left out of the normal build;
// being constexpr and unused, it gives no code, only the warning.
constexpr int truncated(double value) { return value; }  // NOLINT: the warning is the point
