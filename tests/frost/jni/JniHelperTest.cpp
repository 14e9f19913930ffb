// The JNI bridge: with no VM every lookup is a clean "no"; with a real VM
// (started in this process, handed over through the library load hook)
// static methods are found and called from any thread, failed lookups leave
// no exception behind, and Java strings come back as UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "frost/base/Log.h"
#include "frost/jni/JniHelper.h"

#if FROST_HAS_JNI
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
#endif

using namespace frost;

// The VM keeps its own allocations until the process ends; the leak checker
// still watches everything else in this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

namespace {

#if FROST_HAS_JNI && defined(FROST_EMBEDDED_JVM)
// One VM per process, and it cannot be started again once destroyed: it is
// started on first use and lives until the program ends.
JavaVM* embeddedVm() {
    static JavaVM* vm = [] {
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        JavaVMOption options[] = {{const_cast<char*>("-Xrs"), nullptr}};  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 1;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}
#define FROST_WITH_VM() \
    JavaVM* vm = embeddedVm(); \
    if (!vm) GTEST_SKIP() << "the Java VM did not start"; \
    ASSERT_GE(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6)
#else
#define FROST_WITH_VM() GTEST_SKIP() << "built without an embeddable Java VM"
#endif

}  // namespace

TEST(JniBridge, WithoutAVmEveryLookupIsACleanNo) {
    JavaVM* kept = jni::javaVM();
    jni::setJavaVM(nullptr);
    jni::MethodInfo info;
    info.env = reinterpret_cast<JNIEnv*>(&info);  // stale values are cleared
    EXPECT_FALSE(jni::findStaticMethod(info, "org/flurrio/Host", "cppOnAppInitialized", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classId, nullptr);
    EXPECT_EQ(info.methodId, nullptr);
    EXPECT_EQ(jni::currentEnv(), nullptr);
    EXPECT_EQ(jni::toStdString(nullptr, nullptr), "");
    jni::setJavaVM(kept);
}

#if FROST_HAS_JNI

TEST(JniBridge, StaticMethodsAreFoundAndCalledThroughTheLoadHook) {
    FROST_WITH_VM();
    EXPECT_EQ(jni::javaVM(), vm);
    jni::MethodInfo info;
    ASSERT_TRUE(jni::findStaticMethod(info, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I"));
    ASSERT_NE(info.env, nullptr);
    jstring text = info.env->NewStringUTF("96");
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classId, info.methodId, text), 96);
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classId);
}

TEST(JniBridge, FailedLookupsClearTheJavaExceptionAndSayFalse) {
    FROST_WITH_VM();
    struct Case { const char* classPath; const char* method; const char* signature; const char* logged; };
    const Case cases[] = {
        {"org/flurrio/NoSuchHost", "cppShowBanner", "()V", "org/flurrio/NoSuchHost"},
        {"java/lang/Integer", "noSuchMethod", "()V", "noSuchMethod"},
        {"java/lang/Integer", "parseInt", "(I)Z", "parseInt"},             // wrong signature
        {"java/lang/Integer", "intValue", "()I", "intValue"},              // not static
    };
    for (const Case& c : cases) {
        LogCapture log;
        jni::MethodInfo info;
        EXPECT_FALSE(jni::findStaticMethod(info, c.classPath, c.method, c.signature)) << c.method;
        EXPECT_EQ(info.classId, nullptr) << c.method;
        JNIEnv* env = jni::currentEnv();
        ASSERT_NE(env, nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        EXPECT_TRUE(log.contains(c.logged)) << c.method;
    }
}

TEST(JniBridge, AThreadTheVmDidNotStartIsAttachedForItsLookups) {
    FROST_WITH_VM();
    std::string answer;
    bool wasDetached = false;
    std::thread worker([&] {
        JNIEnv* before = nullptr;
        wasDetached = vm->GetEnv(reinterpret_cast<void**>(&before), JNI_VERSION_1_6) == JNI_EDETACHED;
        jni::MethodInfo info;
        if (!jni::findStaticMethod(info, "java/lang/String", "valueOf", "(I)Ljava/lang/String;")) return;
        auto* text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classId, info.methodId, 144));
        answer = jni::toStdString(info.env, text);
        info.env->DeleteLocalRef(text);
        info.env->DeleteLocalRef(info.classId);
    });
    worker.join();
    EXPECT_TRUE(wasDetached);
    EXPECT_EQ(answer, "144");
}

TEST(JniBridge, JavaStringsComeBackAsUtf8) {
    FROST_WITH_VM();
    JNIEnv* env = jni::currentEnv();
    ASSERT_NE(env, nullptr);
    struct Case { std::u16string units; std::string utf8; };
    const Case cases[] = {
        {u"", ""},
        {u"coin", "coin"},
        {u"\uAC00\uB098", "\xEA\xB0\x80\xEB\x82\x98"},                  // Korean
        {u"\U0001F600", "\xF0\x9F\x98\x80"},                            // outside the 16-bit range
        {std::u16string(1, char16_t(0xD800)) + u"a", "\xEF\xBF\xBD" "a"},  // a lone surrogate
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        jstring text = env->NewString(reinterpret_cast<const jchar*>(c.units.data()), static_cast<jsize>(c.units.size()));
        EXPECT_EQ(jni::toStdString(env, text), c.utf8);
        env->DeleteLocalRef(text);
    }
    EXPECT_EQ(jni::toStdString(env, nullptr), "");
}

#endif
