// The DLL as a host sees it: loaded by name, entry points resolved by name.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/PluginLibrary.h"
#include "include/qeltext.h"
#include "plugin/InstanceProbe.h"

namespace {

// The host's loader; symbol() looks up any name, fn() is its short form here.
class Dll : public PluginLibrary {
public:
    // Makes the loader's module handle visible to the tests, which compare it with null to see
    // that the DLL was loaded.
    HMODULE get() const { return module(); }
    template <typename F>
    F fn(const char* name) const {
        return symbol<F>(name);
    }
};

using CreateFn = QelInstance*(__cdecl*)();
using DestroyFn = void(__cdecl*)(QelInstance*);
using NameFn = const char*(__cdecl*)();
using VersionFn = uint16_t(__cdecl*)();
using CountFn = uint8_t(__cdecl*)();
using ParamNameFn = const char*(__cdecl*)(QelInstance*, uint32_t);
using ParamTypeFn = int32_t(__cdecl*)(QelInstance*, uint32_t);
using SetValueFn = uint8_t(__cdecl*)(QelInstance*, uint32_t, const char*);
using LifecycleFn = uint8_t(__cdecl*)(QelInstance*);
using SetParamsFn = void(__cdecl*)(QelInstance*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                   uint32_t, uint32_t, uint32_t, int32_t);
using DurationFn = int32_t(__cdecl*)(int, int, int);

// The lookup goes by the undecorated name, so an export that is renamed or decorated fails here.
// The loop reports each missing name instead of stopping at the first.
TEST(Exports, AllTwentyTwoResolveByName) {
    Dll dll;
    ASSERT_NE(nullptr, dll.get());
    const char* names[] = {"QEL_Create", "QEL_Destroy", "QEL_GetName", "QEL_GetVersion",
                           "QEL_SetParams", "QEL_SetParent", "QEL_GetNumberOfParams",
                           "QEL_GetParamName", "QEL_GetParamType", "QEL_GetParamValue",
                           "QEL_SetParamValue", "QEL_OptionsDialog", "QEL_Run", "QEL_Pause",
                           "QEL_Stop", "QEL_GetState", "QEL_GetDuration", "QEL_GetFrameRate",
                           "QEL_GetNumberOfFrames", "QEL_GetRemainingDuration",
                           "QEL_GetRemainingFrames", "QEL_GetTimePerFrame"};
    for (const char* name : names)
        EXPECT_NE(nullptr, dll.fn<void*>(name)) << name;
}

// The six names must resolve to one address, not merely to functions that behave alike. The
// arguments 1, 2, 3 are arbitrary: the answer is -1 whatever is passed.
TEST(Exports, DurationLikeNamesAreOneFunctionReturningMinusOne) {
    Dll dll;
    const char* names[] = {"QEL_GetDuration", "QEL_GetFrameRate", "QEL_GetNumberOfFrames",
                           "QEL_GetRemainingDuration", "QEL_GetRemainingFrames",
                           "QEL_GetTimePerFrame"};
    auto first = dll.fn<DurationFn>(names[0]);
    for (const char* name : names) {
        auto f = dll.fn<DurationFn>(name);
        EXPECT_EQ(reinterpret_cast<void*>(first), reinterpret_cast<void*>(f)) << name;
        EXPECT_EQ(-1, f(1, 2, 3)) << name;
    }
}

TEST(Exports, NameVersionCount) {
    Dll dll;
    EXPECT_STREQ("QelText", dll.fn<NameFn>("QEL_GetName")());
    EXPECT_EQ(264, dll.fn<VersionFn>("QEL_GetVersion")());
    // With 28 parameters the valid indexes run from 0 to 27, which is why the tests below use 28
    // as the first one out of range.
    EXPECT_EQ(28, dll.fn<CountFn>("QEL_GetNumberOfParams")());
}

// A host may pass a null instance: destroying it must simply return, and the other calls must
// answer 0.
TEST(Exports, NullInstanceLifecycle) {
    Dll dll;
    dll.fn<DestroyFn>("QEL_Destroy")(nullptr);
    const char* names[] = {"QEL_Run", "QEL_Pause", "QEL_Stop", "QEL_GetState", "QEL_OptionsDialog"};
    for (const char* name : names) EXPECT_EQ(0, dll.fn<LifecycleFn>(name)(nullptr)) << name;
}

TEST(Exports, ParametersThroughTheExports) {
    Dll dll;
    QelInstance* p = dll.fn<CreateFn>("QEL_Create")();
    ASSERT_NE(nullptr, p);
    auto name = dll.fn<ParamNameFn>("QEL_GetParamName");
    auto type = dll.fn<ParamTypeFn>("QEL_GetParamType");
    auto get = dll.fn<ParamNameFn>("QEL_GetParamValue");
    auto set = dll.fn<SetValueFn>("QEL_SetParamValue");
    EXPECT_STREQ("Is??", name(p, 8));
    // The index is expected to wrap at eight bits: 26 + 256 = 282 gives the name of parameter 26.
    EXPECT_STREQ("TitleFontlfStrikeOut", name(p, 26 + 256));
    // The two out-of-range texts differ by one character: the name lookup has no exclamation mark,
    // the value lookup below ends with one.
    EXPECT_STREQ("Warning:Out of Range", name(p, 28));
    EXPECT_EQ(1, type(p, 15));
    // An index out of range has type -1, since the type lookup has no warning text to return.
    EXPECT_EQ(-1, type(p, 200));
    EXPECT_STREQ("65535", get(p, 11));
    EXPECT_STREQ("Warning:Out of Range!", get(p, 28));
    // The value is cut to eight bits and the call still reports success: 300 - 256 = 44 is what
    // reads back.
    EXPECT_EQ(1, set(p, 7, "300"));
    EXPECT_STREQ("44", get(p, 7));
    // Setting a parameter out of range is refused with 0, unlike the lookups, which answer with a
    // warning text.
    EXPECT_EQ(0, set(p, 28, "1"));
    // 259 characters and a terminator make 260, the size of MAX_PATH, so this is the longest path
    // that must come back uncut.
    const std::string longPath(259, 'p');
    EXPECT_EQ(1, set(p, 1, longPath.c_str()));
    // One operand is a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(longPath, get(p, 1));
    EXPECT_EQ(0, dll.fn<LifecycleFn>("QEL_GetState")(p));
    dll.fn<DestroyFn>("QEL_Destroy")(p);
}

// Sizes and interval arrive as 32-bit values, but the high half must be dropped: 0x10000 + 320
// becomes 320, 0xFFFF0000 + 240 becomes 240 and 0x20005 becomes 5.
TEST(Exports, SetParamsKeepsLowSixteenBits) {
    Dll dll;
    QelInstance* p = dll.fn<CreateFn>("QEL_Create")();
    ASSERT_NE(nullptr, p);
    // What the DLL's own code reads of its object (see InstanceProbe.h).
    const qel::InstanceProbe& probe = *reinterpret_cast<const qel::InstanceProbe*>(p);
    // The nines are fillers for arguments whose values are not looked up by name below; two of
    // them stand where an origin might be expected.
    dll.fn<SetParamsFn>("QEL_SetParams")(p, 0x10000u + 320, 0xFFFF0000u + 240, 9, 9, 0x20005, 9,
                                         9, 9, 5000);
    const qel::InstanceProbe::Display plugin = probe.display();
    EXPECT_EQ(320, plugin.width);
    EXPECT_EQ(240, plugin.height);
    EXPECT_EQ(5, plugin.frameInterval);
    // The origin must stay 0, which shows that no filler 9 ended up in it.
    EXPECT_EQ(0, plugin.originX);
    EXPECT_EQ(0, plugin.originY);
    // Without a parent window a run is refused whatever the size.
    EXPECT_EQ(0, dll.fn<LifecycleFn>("QEL_Run")(p));
    dll.fn<DestroyFn>("QEL_Destroy")(p);
}

}  // namespace
