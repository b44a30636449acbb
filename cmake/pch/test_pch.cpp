// Builds the shared test precompiled header.
