// Builds the precompiled header of its kind of target (see Pch.cmake).
int main() { return 0; }
