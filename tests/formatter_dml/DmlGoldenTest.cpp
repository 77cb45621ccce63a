#include <gtest/gtest.h>
TEST(DmlGolden, Placeholder) {}
