// CAMThread's command handshake on its own.
#include <gtest/gtest.h>

#include <atomic>

#include "dshow/am_thread.h"
#include "tests/support/wait.h"

namespace {

// Answers each command with command + 100 until it gets 0; with 99 it ends without answering.
class EchoThread : public CAMThread {
 public:
  std::atomic<int> polls{0};

 protected:
  DWORD ThreadProc() override {
    for (;;) {
      // Work between commands, as the source stream's loop does.
      DWORD pending = 0;
      while (!CheckRequest(&pending)) {
        ++polls;
        SwitchToThread();
      }
      DWORD command = GetRequest();
      EXPECT_EQ(command, pending);
      if (command == 99) return 1;
      Reply(command + 100);
      if (command == 0) return 0;
    }
  }
};

TEST(AMThread, CallWorkerGetsTheReply) {
  EchoThread thread;
  EXPECT_EQ(thread.CallWorker(5), static_cast<DWORD>(E_FAIL));
  ASSERT_TRUE(thread.Create());
  EXPECT_FALSE(thread.Create());
  EXPECT_TRUE(thread.ThreadExists());
  ASSERT_TRUE(testing_support::WaitUntil([&] { return thread.polls.load() > 0; }))
      << "the worker works between commands";
  EXPECT_EQ(thread.CallWorker(7), 107u);
  EXPECT_EQ(thread.CallWorker(8), 108u);
  EXPECT_GT(thread.polls.load(), 0);
  EXPECT_EQ(thread.CallWorker(0), 100u);
  thread.Close();
  EXPECT_FALSE(thread.ThreadExists());
}

TEST(AMThread, WorkerThatEndsWithoutReplyDoesNotHangTheCaller) {
  EchoThread thread;
  ASSERT_TRUE(thread.Create());
  EXPECT_EQ(thread.CallWorker(99), static_cast<DWORD>(E_FAIL));
  thread.Close();
  // The thread can be started again afterwards.
  ASSERT_TRUE(thread.Create());
  EXPECT_EQ(thread.CallWorker(1), 101u);
  EXPECT_EQ(thread.CallWorker(0), 100u);
  thread.Close();
}

}  // namespace
