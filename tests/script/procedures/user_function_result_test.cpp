/*
 * Checks the stack of function results: each pushed frame starts with empty values and its return
 * kind, and pushing fails once MaxDepth frames exist. Callers may hold a frame's pointer while
 * deeper frames come and go.
 */
#include "script/procedures/user_function_result.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(UserFunctionResultList, FramesStackUpToTheDepthAndStayPut)
{
    TUserFunctionResultList frames;
    EXPECT_EQ(frames.Top(), nullptr);
    ASSERT_TRUE(frames.Push(vkText));
    TUserFunctionResultInfo* outer = frames.Top();
    EXPECT_EQ(outer->ufReturnType, vkText);
    EXPECT_EQ(outer->ufValue, 0);
    EXPECT_TRUE(outer->ufStValue.isEmpty());
    EXPECT_EQ(outer->ufObjValue.Get(), nullptr);
    outer->ufStValue = QStringLiteral("outer");
    // Starts at 1 because the outer frame already counts.
    for (int i = 1; i < TUserFunctionResultList::MaxDepth; ++i)
        ASSERT_TRUE(frames.Push(vkNumber));
    EXPECT_FALSE(frames.Push(vkNumber)) << "no frame beyond the depth";
    EXPECT_EQ(frames.Count(), TUserFunctionResultList::MaxDepth);
    while (frames.Count() > 1)
        frames.Pop();
    EXPECT_EQ(frames.Top(), outer) << "a frame does not move while deeper calls come and go";
    EXPECT_EQ(outer->ufStValue, QStringLiteral("outer"));
    frames.Pop();
    // Popping an empty stack leaves the count at 0.
    frames.Pop();
    EXPECT_EQ(frames.Count(), 0);
}

}  // namespace
}  // namespace kv
