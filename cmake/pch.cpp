// The unit that builds the shared precompiled header (the header list is in
// cmake/Norvat.cmake); it has no code of its own.
