// A probe for the presets: a conversion that every build warns of, which the presets make
// an error. Left out of the normal build.
int truncated(double value) { return value; }  // NOLINT: the warning is the point
