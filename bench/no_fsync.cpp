// Preloaded into a program to measure what its saves cost without waiting
// for the disk: fsync and fdatasync return at once, as if the data had
// reached it.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
