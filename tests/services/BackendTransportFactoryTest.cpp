/*
 * Checks how MakeTransport chooses by the address text: an empty one gives an in-process transport
 * over a database file, an http address with host and port gives an HttpTransport, and the refused
 * ones give null and one logged error. The dynamic casts reveal the concrete type behind the
 * returned pointer.
 */
#include "services/BackendTransportFactory.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "services/HttpTransport.h"
#include "tests/services/EmbeddedBackend.h"

namespace services::testing {
namespace {

using engine::LogLevel;

TEST(BackendTransportFactoryTest, EmptyAddressEmbedsTheBackendInTheDataDirectory) {
    engine::testing::TempDirectory data;
    // The "dunmarch" folder does not exist yet, so the file can appear only if its parent folder
    // is made on the way.
    std::filesystem::path database = data / "dunmarch" / "backend.db";
    auto transport =
        MakeTransport("", database, SeedDirectory(), TITLE_ID, InProcessTransport::Dispatch::Inline);
    auto* embedded = dynamic_cast<InProcessTransport*>(transport.get());
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->DispatchMode(), InProcessTransport::Dispatch::Inline);

    // Inline dispatch runs the callback before Send returns, so status can be checked at once.
    int status = 0;
    transport->Send("LoginWithCustomID",
                    {{"CustomId", "device-1"}, {"CreateAccount", true}, {"TitleId", TITLE_ID}}, "",
                    [&](int httpStatus, json) { status = httpStatus; });
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(std::filesystem::exists(database));
}

TEST(BackendTransportFactoryTest, AddressChoosesHttpOrIsRefused) {
    struct Case {
        const char* url;
        bool http;
    };
    // The port is required even though http has a default one, and a lone space does not count as
    // empty.
    const Case cases[] = {{"http://127.0.0.1:7070", true},   {"http://backend:80/", true},
                          {"https://127.0.0.1:7070", false}, {"127.0.0.1:7070", false},
                          {"http://127.0.0.1", false},       {" ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture capture;
        auto transport = MakeTransport(c.url, "unused.db", SeedDirectory(), TITLE_ID);
        EXPECT_EQ(dynamic_cast<HttpTransport*>(transport.get()) != nullptr, c.http);
        EXPECT_EQ(transport == nullptr, !c.http);
        EXPECT_EQ(capture.Count(LogLevel::Error, "Backend address refused: \"" + std::string(c.url) +
                                                     "\" (expected empty or http://HOST:PORT)"),
                  c.http ? 0u : 1u);
    }
}

}  // namespace
}  // namespace services::testing
