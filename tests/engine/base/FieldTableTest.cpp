/*
 * Checks that records described by a table of named fields can be read from JSON, written back,
 * looked up and called by name. The sample structs each build a TypeInfo in StaticType(), and the
 * tests pass that table an object pointer together with a field name, a dotted path or a JSON
 * value. Results are checked on the plain members, so a wrong offset or a skipped assignment shows
 * up. Problems come back through the ReadContext or a LogCapture, which has to exist before the
 * read it watches.
 */
#include "engine/base/FieldTable.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

struct ShootConfig {
    float FireRate = 0.25f;
    int Spread = 2;
    // The table is a function-local static, built on the first call and then shared. The registry
    // test compares its address, so returning a new table per call would break it.
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo type = engine::TypeInfo::Make<ShootConfig>("ShootConfig", [](auto& t) {
            t.Field("FireRate", &ShootConfig::FireRate).Field("Spread", &ShootConfig::Spread);
        });
        return type;
    }
};

struct GunRecord {
    virtual ~GunRecord() = default;
    std::string Name = "Glock";
    ShootConfig Shoot;
    std::vector<int> Levels;
    int Calls = 0;
    int LastArgument = 0;
    void Fire() { ++Calls; }
    // Stores the argument instead of counting, so a call that reaches the wrong method shows up as
    // a wrong Calls or LastArgument.
    void FireTimes(int n) { LastArgument = n; }
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo type = engine::TypeInfo::Make<GunRecord>("GunRecord", [](auto& t) {
            // The registered names are what JSON keys and paths use. The member Shoot is known as
            // "ShootConfig" there.
            t.Field("Name", &GunRecord::Name)
                .Field("ShootConfig", &GunRecord::Shoot)
                .Field("Levels", &GunRecord::Levels)
                .Method("Fire", &GunRecord::Fire)
                .Method("FireTimes", &GunRecord::FireTimes);
        });
        return type;
    }
};

// A second base in front moves the GunRecord part away from the start of the object, so field
// access through the base must adjust the pointer.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};
struct Shotgun : Padding, GunRecord {
    bool Pump = true;
    static const engine::TypeInfo& StaticType() {
        // Only GunRecord is named as the described base. Padding has no table, so its pad array
        // never appears among the fields.
        static const engine::TypeInfo type =
            engine::TypeInfo::MakeDerived<Shotgun, GunRecord>("Shotgun", [](auto& t) { t.Field("Pump", &Shotgun::Pump); });
        return type;
    }
};

TEST(FieldTableTest, ReadsNestedRecordsAndKeepsAbsentFields) {
    GunRecord gun;
    engine::ReadContext context("guns/Glock.json");
    // Spread is missing inside a nested object that is present, and Name is missing at the top.
    // Both must keep their initial values, 2 and "Glock".
    ASSERT_TRUE(GunRecord::StaticType().Read(&gun, {{"ShootConfig", {{"FireRate", 0.5}}}, {"Levels", {1, 2}}}, context));
    EXPECT_EQ(gun.Name, "Glock");
    EXPECT_FLOAT_EQ(gun.Shoot.FireRate, 0.5f);
    EXPECT_EQ(gun.Shoot.Spread, 2);
    EXPECT_EQ(gun.Levels, (std::vector<int>{1, 2}));
}

TEST(FieldTableTest, WrongTypeReportsFileAndFieldAndKeepsValue) {
    engine::LogCapture log;
    GunRecord gun;
    engine::ReadContext context("guns/Glock.json");
    EXPECT_FALSE(GunRecord::StaticType().Read(&gun, {{"ShootConfig", {{"Spread", "wide"}}}}, context));
    EXPECT_EQ(gun.Shoot.Spread, 2);
    // The message starts with the name given to the context and joins the nested names with a dot,
    // so a bad value can be found in its file.
    ASSERT_EQ(context.Errors().size(), 1u);
    EXPECT_NE(context.Errors()[0].find("guns/Glock.json: field 'ShootConfig.Spread'"), std::string::npos);
}

TEST(FieldTableTest, UnknownKeyWarnsWithItsName) {
    engine::LogCapture log;
    GunRecord gun;
    engine::ReadContext context("guns/Glock.json");
    // An unknown key only warns. The read still succeeds, unlike one with a value of the wrong
    // type.
    EXPECT_TRUE(GunRecord::StaticType().Read(&gun, {{"Nmae", "x"}}, context));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "GunRecord has no field 'Nmae'"), 1u);
}

TEST(FieldTableTest, DerivedTypeFindsBaseFieldsThroughAdjustedPointer) {
    Shotgun gun;
    auto& type = Shotgun::StaticType();
    engine::FieldRef name = type.Find(&gun, "Name");
    ASSERT_TRUE(name);
    ASSERT_NE(name.As<std::string>(), nullptr);
    EXPECT_EQ(*name.As<std::string>(), "Glock");
    EXPECT_TRUE(name.Set("Shotgun"));
    EXPECT_EQ(gun.Name, "Shotgun");
    // Asking for another type yields null; the string is not converted.
    EXPECT_EQ(name.As<int>(), nullptr);

    std::vector<std::string> order;
    type.ForEachField(&gun, [&](const engine::FieldRef& f) { order.push_back(f.Name()); });
    // Base fields come before the derived type's own, each group in the order it was registered.
    EXPECT_EQ(order, (std::vector<std::string>{"Name", "ShootConfig", "Levels", "Pump"}));

    EXPECT_TRUE(type.CallMethod(&gun, "Fire"));
    EXPECT_TRUE(type.CallMethod(&gun, "FireTimes", 3));
    EXPECT_FALSE(type.CallMethod(&gun, "Reload"));
    EXPECT_EQ(gun.Calls, 1);
    EXPECT_EQ(gun.LastArgument, 3);
}

TEST(FieldTableTest, PathsReachNestedFields) {
    GunRecord gun;
    // The reference points into gun itself, so doubling the value through it turns the member's
    // 0.25 into 0.5.
    auto field = GunRecord::StaticType().FindPath(&gun, "ShootConfig.FireRate");
    ASSERT_TRUE(field);
    *field.As<float>() *= 2;
    EXPECT_FLOAT_EQ(gun.Shoot.FireRate, 0.5f);
    EXPECT_FALSE(GunRecord::StaticType().FindPath(&gun, "ShootConfig.Missing"));
    // Name is a string without a field table, so the path cannot continue below it.
    EXPECT_FALSE(GunRecord::StaticType().FindPath(&gun, "Name.Length"));
}

TEST(FieldTableTest, WriteThenReadRoundTrips) {
    Shotgun gun;
    // These three values differ from the defaults, so a read that did nothing would fail the
    // checks on copy.
    gun.Name = "M1014";
    gun.Levels = {3};
    gun.Pump = false;
    engine::WriteContext out;
    nlohmann::json json = Shotgun::StaticType().Write(&gun, out);
    Shotgun copy;
    engine::ReadContext in;
    ASSERT_TRUE(Shotgun::StaticType().Read(&copy, json, in));
    EXPECT_EQ(copy.Name, "M1014");
    EXPECT_EQ(copy.Levels, gun.Levels);
    EXPECT_FALSE(copy.Pump);
}

TEST(FieldTableTest, RegistryFindsByNameAndType) {
    engine::TypeRegistry registry;
    registry.Add<GunRecord>();
    // Adding the same type twice is allowed, and both lookups still give the one shared table.
    registry.Add<GunRecord>();
    EXPECT_EQ(registry.Find("GunRecord"), &GunRecord::StaticType());
    EXPECT_EQ(registry.Find(typeid(GunRecord)), &GunRecord::StaticType());
    EXPECT_EQ(registry.Find("Shotgun"), nullptr);
}

}  // namespace
