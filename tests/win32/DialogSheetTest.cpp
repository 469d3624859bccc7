// The options sheet through the export, driven through its real controls.
#include <gtest/gtest.h>

#include "dialog/ControlIds.h"
#include "tests/win32/DialogHarness.h"

namespace {

using namespace qel::test;
namespace text = qel::dialog::text;
namespace title = qel::dialog::title;
namespace bg = qel::dialog::background;

class DialogSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dll.loaded());
        instance = dll.create();
        ASSERT_NE(nullptr, instance);
    }
    void TearDown() override {
        if (instance) dll.destroy(instance);
    }
    OptionsDll dll;
    QelInstance* instance = nullptr;
};

TEST_F(DialogSheet, Smoke) {
    bool seen = false;
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        seen = true;
        EXPECT_EQ(0, d.currentTab());
        EXPECT_TRUE(saveScreenshot(d.sheet(), "smoke"));
        d.press(PSBTN_CANCEL);
    }));
    EXPECT_TRUE(seen);
}

}  // namespace
