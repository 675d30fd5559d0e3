// What one call has read of the Language key is shared by the operations it calls on the same
// thread and the same instance, and by nothing else.
#include <gtest/gtest.h>

#include <thread>

#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"

namespace {

using lmwtest::TestDriver;

class LanguageReads : public testing::Test {
protected:
    WORD CoreLangOf(CLMWrapper& of) {
        WORD langID = 0;
        EXPECT_EQ(LMW_OK, of.GetCoreLang(&langID));
        return langID;
    }

    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

TEST_F(LanguageReads, AreSharedWithinOneScopeAndOpenTheKeyOnce) {
    languages.SetCoreLang(0x0409);
    languages.SetInstallDefaultLang(0x0407);
    {
        lmw::LanguageReadScope scope(*instance);
        EXPECT_EQ(0x0409, CoreLangOf(*instance));
        WORD installDefault = 0;
        EXPECT_EQ(LMW_OK, instance->GetInstallDefaultLang(&installDefault));
        languages.SetCoreLang(0x0411);
        EXPECT_EQ(0x0409, CoreLangOf(*instance)) << "read once within the scope";
        EXPECT_EQ(1, driver.AddOnCalls(4));
        EXPECT_EQ(0, driver.AddOnCalls(7)) << "the key stays open for the scope";
    }
    EXPECT_EQ(1, driver.AddOnCalls(7));
    EXPECT_EQ(0x0411, CoreLangOf(*instance)) << "read anew once the scope has ended";
}

TEST_F(LanguageReads, AreNotSharedWithAnotherThread) {
    languages.SetCoreLang(0x0409);
    lmw::LanguageReadScope scope(*instance);
    EXPECT_EQ(0x0409, CoreLangOf(*instance));
    languages.SetCoreLang(0x0411);
    WORD seenByOtherThread = 0;
    std::thread other([&] { seenByOtherThread = CoreLangOf(*instance); });
    other.join();
    EXPECT_EQ(0x0411, seenByOtherThread);
    EXPECT_EQ(0x0409, CoreLangOf(*instance));
}

TEST_F(LanguageReads, AreNotSharedWithAnotherInstance) {
    TestDriver otherDriver;
    lmwtest::LanguageSetup otherLanguages{otherDriver};
    otherLanguages.SetCoreLang(0x040C);
    auto other = otherDriver.MakeInstance();
    languages.SetCoreLang(0x0409);
    lmw::LanguageReadScope scope(*instance);
    EXPECT_EQ(0x0409, CoreLangOf(*instance));
    EXPECT_EQ(0x040C, CoreLangOf(*other));
    {
        lmw::LanguageReadScope otherScope(*other);
        EXPECT_EQ(0x040C, CoreLangOf(*other));
    }
    languages.SetCoreLang(0x0411);
    EXPECT_EQ(0x0409, CoreLangOf(*instance)) << "the first instance's reading is back in use";
}

}  // namespace
