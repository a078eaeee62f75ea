// The host runtime without the real library: test classes and controls registered by the test.
#include "PluginTestSupport.h"

#include "framework/plugin/HostContainers.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_Calls;

// Instance record of Base; the Name and Flag properties are reached by offsetof into it, so
// reordering fields changes the offsets registered in g_BaseProperties.
struct BaseRecord {
    int32_t value;
    PluginString name;
    bool flag;
};
// Records Base's value as seen when DerivedInit runs; a 1 proves Base's init had already set its
// record.
struct DerivedRecord {
    int32_t valueSeenAtConstruction;
};

// Kept as globals because ClassData identifies a class by the address of its definition, and the
// host writes dataOffset back into these records at registration.
PluginClassDefinition g_Base{};
PluginClassDefinition g_Derived{};

// Callbacks get only the object, so the GetClassData service is fetched from the current runtime
// on each call; it answers null when the object is not of that class or a subclass.
void* ClassData(PluginObject object, const PluginClassDefinition* cls)
{
    return ServiceOf<PluginGetClassDataFn>(*HostRuntime::Current(), "GetClassData")(object, cls);
}

// Sets value to 1 so DerivedInit can show that base records are initialised first.
void BaseInit(PluginObject object)
{
    g_Calls.push_back("base init");
    static_cast<BaseRecord*>(ClassData(object, &g_Base))->value = 1;
}
void BaseExit(PluginObject) { g_Calls.push_back("base exit"); }
void DerivedInit(PluginObject object)
{
    g_Calls.push_back("derived init");
    static_cast<DerivedRecord*>(ClassData(object, &g_Derived))->valueSeenAtConstruction =
        static_cast<BaseRecord*>(ClassData(object, &g_Base))->value;
}
void DerivedExit(PluginObject) { g_Calls.push_back("derived exit"); }
// Value's getter and setter go through ClassData, so they work for a Derived object too.
int32_t GetValue(PluginObject object) { return static_cast<BaseRecord*>(ClassData(object, &g_Base))->value; }
void SetValue(PluginObject object, int32_t v) { static_cast<BaseRecord*>(ClassData(object, &g_Base))->value = v; }
int32_t Twice(PluginObject, int32_t n) { return 2 * n; }
// Registered as the setter half of the Twice method entry, which gives it the key with ".Set"
// appended.
void SetTwice(PluginObject, int32_t, int32_t) {}

// Stores any function pointer in the untyped PluginFunction slot of a definition table; whoever
// calls it must cast it back to its exact signature.
template <typename F>
PluginFunction Fn(F* f)
{
    return reinterpret_cast<PluginFunction>(f);
}

// Value goes through functions, while Name and Flag use PLUGIN_FIELD_ACCESS with an offset into
// BaseRecord and so get no member keys; the Probe control reuses only the first entry.
const PluginPropertyDefinition g_BaseProperties[] = {
    {nullptr, "Value", "Integer", 0, Fn(&GetValue), Fn(&SetValue), 0, nullptr, 0, nullptr},
    {nullptr, "Name", "String", 0, PLUGIN_FIELD_ACCESS, PLUGIN_FIELD_ACCESS,
     static_cast<intptr_t>(offsetof(BaseRecord, name)), nullptr, 0, nullptr},
    {nullptr, "Flag", "Boolean", 0, PLUGIN_FIELD_ACCESS, PLUGIN_FIELD_ACCESS,
     static_cast<intptr_t>(offsetof(BaseRecord, flag)), nullptr, 0, nullptr},
};
const PluginMethodDefinition g_BaseMethods[] = {
    {Fn(&Twice), Fn(&SetTwice), "Twice(n as Integer) as Integer"},
};

// Rebuilds both definitions for every test, so a dataOffset written by an earlier runtime never
// carries over, and clears the call log. Derived names Base as its superclass and declares no
// members of its own.
void DefineClasses()
{
    g_Calls.clear();
    g_Base =
        PluginClassDefinition{PLUGIN_RECORD_VERSION, "Base",           nullptr, sizeof(BaseRecord), 0, Fn(&BaseInit),
                              Fn(&BaseExit),         g_BaseProperties, 3,       g_BaseMethods,      1};
    g_Derived = PluginClassDefinition{PLUGIN_RECORD_VERSION,
                                      "Derived",
                                      "Base",
                                      sizeof(DerivedRecord),
                                      0,
                                      Fn(&DerivedInit),
                                      Fn(&DerivedExit),
                                      nullptr,
                                      0,
                                      nullptr,
                                      0};
}

// A test control: its instance record and behaviour.
struct ProbeData {
    // Filled by ProbeOpen in the order of g_ProbeEvents; a slot stays null when the instance has
    // no handler for that event.
    PluginFunction handlers[2];
    // Written after the Ping handler returns, to show the plug-in still used its record after the
    // application code ran.
    int32_t afterEvent;
};
PluginControlDefinition g_Probe{};
// GetEventInstance matches these records by address, not by their declaration text.
const PluginEventDefinition g_ProbeEvents[] = {{"Ping(n as Integer)", 0}, {"Pong", 0}};
void ProbeMoved(PluginControl, int32_t, int32_t) {}
// The MouseMove event instance, exposed under the key "Probe.Events.MouseMove".
const PluginEventInstanceDefinition g_ProbeInstances[] = {{"MouseMove", Fn(&ProbeMoved)}};

ProbeData* Probe(PluginControl control)
{
    return static_cast<ProbeData*>(
        ServiceOf<PluginGetControlDataFn>(*HostRuntime::Current(), "GetControlData")(control, &g_Probe));
}
// Handlers are fetched once, at open, so SetEventHandler must be called before Open for ProbeClick
// to see them.
void ProbeOpen(PluginControl control)
{
    g_Calls.push_back("open");
    auto getEvent = ServiceOf<PluginGetEventInstanceFn>(*HostRuntime::Current(), "GetEventInstance");
    for (int i = 0; i < 2; ++i)
        Probe(control)->handlers[i] = getEvent(control, &g_ProbeEvents[i]);
}
void ProbeClose(PluginControl) { g_Calls.push_back("close"); }
void ProbeDestroy(PluginControl) { g_Calls.push_back("destroy"); }
// Raises Ping(7), then keeps using its record.
bool ProbeClick(PluginControl control, int32_t, int32_t, int32_t)
{
    // An empty slot means no handler; otherwise it is cast to Ping's signature, control plus the
    // Integer argument.
    if (auto ping = reinterpret_cast<void (*)(PluginControl, int32_t)>(Probe(control)->handlers[0]))
        ping(control, 7);
    // Calls Probe again rather than keeping the pointer, then marks that the click went on after
    // the handler.
    Probe(control)->afterEvent = 1;
    g_Calls.push_back("click done");
    return true;
}
PluginControlBehaviour g_ProbeBehaviour{};

void DefineProbe()
{
    // Reset first so every callback not set below is null.
    g_ProbeBehaviour = PluginControlBehaviour{};
    g_ProbeBehaviour.openFunction = &ProbeOpen;
    g_ProbeBehaviour.closeFunction = &ProbeClose;
    g_ProbeBehaviour.destructorFunction = &ProbeDestroy;
    g_ProbeBehaviour.clickFunction = &ProbeClick;
    // One property (Value) and one method are taken from Base's tables, plus two events and one
    // event instance; the widget test reads the two values in the 50 and 40 positions as the
    // default size.
    g_Probe = PluginControlDefinition{PLUGIN_RECORD_VERSION,
                                      "Probe",
                                      sizeof(ProbeData),
                                      0,
                                      0,
                                      0,
                                      50,
                                      40,
                                      g_BaseProperties,
                                      1,
                                      g_BaseMethods,
                                      1,
                                      g_ProbeEvents,
                                      2,
                                      &g_ProbeBehaviour,
                                      -1,
                                      g_ProbeInstances,
                                      1};
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        DefineClasses();
        DefineProbe();
        // Live counts are taken before the runtime exists and compared in TearDown, so any
        // reference left behind fails the test.
        objects = HostObject::LiveCount();
        strings = HostString::LiveCount();
        runtime = std::make_unique<HostRuntime>();
    }
    void TearDown() override
    {
        // The runtime goes first, because its own objects would otherwise still be counted.
        runtime.reset();
        EXPECT_EQ(HostObject::LiveCount(), objects);
        EXPECT_EQ(HostString::LiveCount(), strings);
    }
    std::unique_ptr<HostRuntime> runtime;
    int objects = 0;
    int strings = 0;
};

} // namespace

TEST_F(RuntimeTest, InstancesGetRecordsBaseFirstAndLoseThemDerivedFirst)
{
    ASSERT_TRUE(runtime->RegisterClass(&g_Base));
    ASSERT_TRUE(runtime->RegisterClass(&g_Derived));
    // Base's record starts at offset 0 and Derived's lies after it, so each class in the chain has
    // a region of its own.
    EXPECT_EQ(g_Base.dataOffset, 0);
    EXPECT_GE(g_Derived.dataOffset, static_cast<intptr_t>(sizeof(BaseRecord)));
    {
        auto newInstance = ServiceOf<PluginNewInstanceFn>(*runtime, "PluginNewInstance");
        // PluginNewInstance answers a reference owned by the caller; Adopt takes it without adding
        // one, hence a count of 1.
        ObjectRef object = ObjectRef::Adopt(newInstance("Derived"));
        ASSERT_TRUE(object);
        EXPECT_EQ(object.Get()->RefCount(), 1);
        EXPECT_EQ(static_cast<DerivedRecord*>(ClassData(object.Get(), &g_Derived))->valueSeenAtConstruction, 1);
        EXPECT_EQ(newInstance("NoSuchClass"), nullptr);
    }
    // The ObjectRef dropped its last reference at the closing brace, and the exits ran in the
    // reverse of the inits.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"base init", "derived init", "derived exit", "base exit"}));
}

TEST_F(RuntimeTest, ClassDataIsNilForAnObjectOfAnotherClass)
{
    ASSERT_TRUE(runtime->RegisterClass(&g_Base));
    ASSERT_TRUE(runtime->RegisterClass(&g_Derived));
    ObjectRef base = runtime->NewInstance("Base");
    ObjectRef derived = runtime->NewInstance("Derived");
    ObjectRef array = runtime->NewInstance("ObjectArray");
    // A Derived object has a Base record; a Base object has no Derived record, and neither a
    // built-in ObjectArray nor a null object has one.
    EXPECT_NE(ClassData(derived.Get(), &g_Base), nullptr);
    EXPECT_EQ(ClassData(base.Get(), &g_Derived), nullptr);
    EXPECT_EQ(ClassData(array.Get(), &g_Base), nullptr);
    EXPECT_EQ(ClassData(nullptr, &g_Base), nullptr);
}

TEST_F(RuntimeTest, RefusesBadRegistrations)
{
    PluginClassDefinition wrongVersion = g_Base;
    wrongVersion.version = 5;
    EXPECT_FALSE(runtime->RegisterClass(&wrongVersion));
    // A superclass must be registered first; the next lines also refuse a repeated name and a null
    // definition.
    EXPECT_FALSE(runtime->RegisterClass(&g_Derived)) << "superclass not registered yet";
    EXPECT_TRUE(runtime->RegisterClass(&g_Base));
    EXPECT_FALSE(runtime->RegisterClass(&g_Base)) << "a name registers once";
    EXPECT_FALSE(runtime->RegisterClass(nullptr));
}

TEST_F(RuntimeTest, MemberKeysCoverMethodsSettersAccessorsLifecycleAndEventInstances)
{
    ASSERT_TRUE(runtime->RegisterClass(&g_Base));
    ASSERT_TRUE(runtime->RegisterControl(&g_Probe));
    // Keys are "Class.Declaration" for a method with ".Set" for its setter, "Class.Property.Get"
    // and ".Set" for function properties, "__init" and "__exit" for lifecycle, and
    // "Class.Events.Name" for event instances.
    const std::pair<const char*, PluginFunction> expected[] = {
        {"Base.Twice(n as Integer) as Integer", Fn(&Twice)},
        {"Base.Twice(n as Integer) as Integer.Set", Fn(&SetTwice)},
        {"Base.Value.Get", Fn(&GetValue)},
        {"Base.Value.Set", Fn(&SetValue)},
        {"Base.__init", Fn(&BaseInit)},
        {"Base.__exit", Fn(&BaseExit)},
        {"Probe.Value.Get", Fn(&GetValue)},
        {"Probe.Events.MouseMove", Fn(&ProbeMoved)},
    };
    for (const auto& [key, function] : expected)
        EXPECT_EQ(runtime->Member(QString::fromUtf8(key)), function) << key;
    EXPECT_EQ(runtime->Member("Base.Name.Get"), nullptr) << "field properties have no key";
    EXPECT_EQ(runtime->Member("Base.Flag.Set"), nullptr);
    EXPECT_EQ(g_Probe.dataOffset, 0) << "the host fills in the place of the instance record";
}

TEST_F(RuntimeTest, FieldPropertiesAreReachedByTheirRegisteredOffset)
{
    ASSERT_TRUE(runtime->RegisterClass(&g_Base));
    ASSERT_TRUE(runtime->RegisterClass(&g_Derived));
    ObjectRef object = runtime->NewInstance("Derived");
    auto* record = static_cast<BaseRecord*>(ClassData(object.Get(), &g_Base));

    // Properties are looked up by the subclass name but reach the Base record inside the Derived
    // object.
    HostProperty flag = runtime->Property("Derived", "Flag");
    ASSERT_TRUE(flag);
    flag.Set<bool>(object.Get(), true);
    EXPECT_TRUE(record->flag);
    EXPECT_TRUE(flag.Get<bool>(object.Get()));

    HostProperty name = runtime->Property("Derived", "Name");
    StringRef text = StringRef::FromText("hello");
    // Worked count: text alone holds 1, the field takes one more (2), the adopted read adds a
    // third, and clearing the field releases its own, which leaves 2.
    name.Set<PluginString>(object.Get(), text.Get());
    EXPECT_EQ(text.Get()->refCount, 2) << "the field holds its own reference";
    StringRef read = StringRef::Adopt(name.Get<PluginString>(object.Get()));
    EXPECT_EQ(read.Text(), "hello");
    name.Set<PluginString>(object.Get(), nullptr);
    EXPECT_EQ(text.Get()->refCount, 2) << "text and read remain";

    HostProperty value = runtime->Property("Derived", "Value");
    value.Set<int32_t>(object.Get(), 42);
    EXPECT_EQ(record->value, 42);
    EXPECT_FALSE(runtime->Property("Derived", "Missing"));
}

TEST_F(RuntimeTest, ContainersAnswerByDeclarationAndHoldTheirElements)
{
    ObjectRef array = runtime->NewInstance("ObjectArray");
    ObjectRef element = runtime->NewInstance("Variant");
    auto load = ServiceOf<PluginLoadObjectMethodFn>(*runtime, "LoadObjectMethod");
    auto append = reinterpret_cast<PluginArrayAppendFn>(load(array.Get(), "Append(item as Object)"));
    auto count = reinterpret_cast<PluginCountFn>(load(array.Get(), "Count() as Integer"));
    auto getAt = reinterpret_cast<PluginGetAtFn>(load(array.Get(), "GetAt(n as Integer) as Object"));
    auto insert = reinterpret_cast<PluginArrayInsertFn>(load(array.Get(), "Insert(Where as Integer,item as Object)"));
    ASSERT_TRUE(append && count && getAt && insert);
    EXPECT_EQ(load(array.Get(), "NoSuchMethod()"), nullptr);

    append(array.Get(), element.Get());
    // With one element, index 5 lies past the end and appends a null entry, giving a count of 2; a
    // negative index is dropped.
    insert(array.Get(), 5, nullptr);        // beyond the end: appends
    insert(array.Get(), -1, element.Get()); // ignored
    EXPECT_EQ(count(array.Get()), 2);
    // The element's own reference plus the array's; the null entry holds none.
    EXPECT_EQ(element.Get()->RefCount(), 2);
    // An index out of range answers null rather than failing.
    EXPECT_EQ(getAt(array.Get(), 7), nullptr);
    ObjectRef first = ObjectRef::Adopt(getAt(array.Get(), 0));
    EXPECT_EQ(first, element);
    EXPECT_EQ(element.Get()->RefCount(), 3) << "GetAt answers a reference for the caller";

    ObjectRef collection = runtime->NewInstance("ObjectCollection");
    auto add = reinterpret_cast<PluginAddByObjectFn>(load(collection.Get(), "Add(item as Object,key as Object)"));
    auto exists = reinterpret_cast<PluginExistsFn>(load(collection.Get(), "Exists(key as Object) as Boolean"));
    auto removeKey = reinterpret_cast<PluginRemoveByObjectFn>(load(collection.Get(), "Remove(key as Object)"));
    auto size = reinterpret_cast<PluginCountFn>(load(collection.Get(), "Count() as Integer"));
    ObjectRef other = runtime->NewInstance("Variant");
    // A repeated Add with the same key leaves one entry; keys compare by identity, so another
    // Variant is a different key.
    add(collection.Get(), element.Get(), element.Get());
    add(collection.Get(), element.Get(), element.Get()); // one entry per key
    EXPECT_EQ(size(collection.Get()), 1);
    EXPECT_TRUE(exists(collection.Get(), element.Get()));
    EXPECT_FALSE(exists(collection.Get(), other.Get())) << "an object key matches only itself";
    removeKey(collection.Get(), other.Get()); // not there: nothing changes
    removeKey(collection.Get(), element.Get());
    EXPECT_EQ(size(collection.Get()), 0);
}

TEST_F(RuntimeTest, EventHandlersArePerInstanceAndFoundByTheEventRecord)
{
    ASSERT_TRUE(runtime->RegisterControl(&g_Probe));
    ObjectRef first = runtime->NewInstance("Probe");
    ObjectRef second = runtime->NewInstance("Probe");
    auto* one = HostControl::From(first.Get());
    auto* two = HostControl::From(second.Get());
    ASSERT_TRUE(one && two);
    // Unary plus turns the captureless lambda into a plain function pointer that Fn can take.
    auto ping = Fn(+[](PluginControl, int32_t) {});
    one->SetEventHandler("Ping", ping);
    one->Open();
    two->Open();
    EXPECT_EQ(Probe(first.Get())->handlers[0], ping);
    EXPECT_EQ(Probe(first.Get())->handlers[1], nullptr) << "Pong is not implemented";
    EXPECT_EQ(Probe(second.Get())->handlers[0], nullptr) << "handlers belong to one instance";
    // The text matches Ping's declaration, but the record is not in the control's table, so no
    // handler is found.
    const PluginEventDefinition foreign{"Ping(n as Integer)", 0};
    EXPECT_EQ(ServiceOf<PluginGetEventInstanceFn>(*runtime, "GetEventInstance")(first.Get(), &foreign), nullptr)
        << "only records of the control's own table count";
}

TEST_F(RuntimeTest, AnExceptionInAHandlerIsRethrownAfterThePluginCallReturns)
{
    ASSERT_TRUE(runtime->RegisterControl(&g_Probe));
    ObjectRef object = runtime->NewInstance("Probe");
    HostControl* control = HostControl::From(object.Get());
    // Static because a captureless lambda cannot hold state; std::exchange makes the handler throw
    // on its first call only.
    static bool fail;
    fail = true;
    control->SetEventHandler("Ping", Fn(+[](PluginControl, int32_t) {
                                 PluginBoundary::Guarded([] {
                                     if (std::exchange(fail, false))
                                         throw std::runtime_error("handler failed");
                                 });
                             }));
    control->Open();
    // The exception caught by Guarded inside the handler is kept and thrown again only once the
    // click callback has returned.
    EXPECT_THROW(control->Call(control->Behaviour().clickFunction, 0, 0, 0), std::runtime_error);
    EXPECT_EQ(Probe(object.Get())->afterEvent, 1) << "the plug-in finished its own work first";
    // The stored exception is used up and fail is cleared, so the second click returns normally.
    EXPECT_NO_THROW(control->Call(control->Behaviour().clickFunction, 0, 0, 0)) << "rethrown once";
}

TEST_F(RuntimeTest, AControlDroppedDuringACallIsClosedAndDestroyedAfterIt)
{
    ASSERT_TRUE(runtime->RegisterControl(&g_Probe));
    // Static so the captureless handler can drop the last reference from inside the click.
    static ObjectRef owner;
    owner = runtime->NewInstance("Probe");
    HostControl* control = HostControl::From(owner.Get());
    // The handler closes the control and drops the last reference, as closing its window would.
    control->SetEventHandler("Ping", Fn(+[](PluginControl c, int32_t) {
                                 HostControl::From(c)->Close();
                                 owner = ObjectRef();
                             }));
    control->Open();
    g_Calls.clear();
    control->Call(control->Behaviour().clickFunction, 0, 0, 0);
    // Close and destroy are put off until the click callback has returned, so the plug-in never
    // runs on a freed record.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"click done", "close", "destroy"}));
}
