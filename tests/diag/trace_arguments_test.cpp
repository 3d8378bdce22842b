// A trace line's arguments cost nothing unless a sink takes its category: they are not evaluated.
#include <gtest/gtest.h>

#include <string>

#include "diag/trace.h"

namespace {

// Shows that Trace builds its arguments only if the installed mask shares a bit with the category.
// Expensive counts its own calls in g_evaluations, the sink keeps the last text, and each row
// gives both expected results. TearDown uninstalls the sink before the next row runs.
class CountingSink : public diag::TraceSink {
 public:
  void Write(DWORD, const char* text) override { last = text; }
  std::string last;
};

int g_evaluations = 0;

const char* Expensive() {
  ++g_evaluations;
  return "built";
}

struct ArgumentCase {
  DWORD sinkMask;
  DWORD category;
  int evaluations;
  const char* written;
};

class TraceArguments : public ::testing::TestWithParam<ArgumentCase> {
 protected:
  void TearDown() override { diag::SetTraceSink(nullptr, 0); }
};

TEST_P(TraceArguments, AreEvaluatedOnlyForATakenCategory) {
  CountingSink sink;
  // A zero mask stands for having no sink at all: nothing is installed then.
  if (GetParam().sinkMask != 0) diag::SetTraceSink(&sink, GetParam().sinkMask);
  g_evaluations = 0;
  Trace(GetParam().category, "value==%s\n", Expensive());
  EXPECT_EQ(g_evaluations, GetParam().evaluations);
  EXPECT_EQ(sink.last, GetParam().written);
}

// In the last row the category also carries kTraceInfo, which the mask lacks; the shared
// kTraceError is enough.
INSTANTIATE_TEST_SUITE_P(Table, TraceArguments,
                         ::testing::Values(ArgumentCase{0, kTraceStreaming, 0, ""},
                                           ArgumentCase{kTraceError, kTraceStreaming, 0, ""},
                                           ArgumentCase{kTraceStreaming, kTraceStreaming, 1, "value==built\n"},
                                           ArgumentCase{kTraceError, kTraceError | kTraceInfo, 1, "value==built\n"}));

}  // namespace
