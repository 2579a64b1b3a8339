// The country look-up: the platform's location seam, the query text and the XML answers of the
// test server's reverse-geocoding path.
#include "app_core/utilities/location.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app_core/app_repository.h"
#include "app_core/configs/setting_keys.h"
#include "engine/platform/culture.h"
#include "engine/platform/location.h"
#include "engine/platform/settings.h"
#include "support/engine_test.h"
#include "test_server.h"

namespace {

using core::utilities::Location;
using engine::platform::LocationService;

// Starts for a few checks, then holds a position.
class FakeLocation : public LocationService {
 public:
  FakeLocation(engine::platform::GeoPosition at, int starting) : at_(at), starting_(starting) {}
  Status GetStatus() override {
    // The count goes up before the comparison, so a starting value of 5 gives five Initializing
    // answers and Running on the sixth. With 0 the first check already finds it running.
    ++checks;
    return checks <= starting_ ? Status::Initializing : Status::Running;
  }
  engine::platform::GeoPosition LastKnown() override { return at_; }
  void Stop() override { stopped = true; }
  int checks = 0;
  bool stopped = false;

 private:
  engine::platform::GeoPosition at_;
  int starting_;
};

class LocationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The server must be running before its address is written into the settings below.
    server_.Start();
    // Works on a copy of the current settings, so the other keys keep their values and just the
    // geocoding address changes.
    auto settings =
        std::make_shared<engine::platform::Settings>(engine::platform::Settings::Current());
    settings->Set(configs::SettingKeys::ReverseGeocodingUrl, server_.Url() + "/geocode/xml");
    engine::platform::Settings::SetCurrent(settings);
  }
  void TearDown() override {
    LocationService::SetCurrent(nullptr);
    engine::platform::Settings::SetCurrent(nullptr);
    engine::platform::Culture::SetCurrent(engine::platform::Culture::EnUs());
    server_.Stop();
    EngineTest::TearDown();
  }
  std::optional<std::string> Lookup(double lat, double lng, int starting = 0) {
    // Each look-up gets a new fake, so its check count and stopped flag start afresh. The fixture
    // keeps it so a test can read them after the call.
    fake_ = std::make_shared<FakeLocation>(engine::platform::GeoPosition{lat, lng}, starting);
    LocationService::SetCurrent(fake_);
    return repositories::AppRepository::Instance().GetDeviceLocation();
  }
  testserver::TestServer server_;
  std::shared_ptr<FakeLocation> fake_;
};

TEST_F(LocationTest, TheQueryWritesADecimalPointInEveryCultureAndIsEscaped) {
  // Spanish format writes a decimal comma, which would turn the pair into 40,41,-3,7 and make it
  // unreadable. The query must ignore the culture, and its one separating comma is escaped as %2C.
  engine::platform::Culture::SetCurrent(engine::platform::Culture::EsEs());
  EXPECT_EQ(Location::Query(40.41, -3.7), "latlng=40.41%2C-3.7&sensor=true");
  ASSERT_EQ(Lookup(40.4168, -3.7038), "ES");
  const auto sent = server_.Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].query, "latlng=40.4168%2C-3.7038&sensor=true");
  EXPECT_TRUE(fake_->stopped);
}

TEST_F(LocationTest, TheServicesAnswersGiveTheCountryOrNone) {
  struct Case {
    double lat, lng;
    std::optional<std::string> country;
  };
  const Case cases[] = {
      {40.4168, -3.7038, "ES"},     // "OK" with a country component
      {89.9, 0, std::nullopt},      // a status other than "OK"
      {0.5, -30.25, std::nullopt},  // "OK" without a country component
  };
  for (const Case& c : cases) {
    // Names the latitude in a failure, which is different in each case.
    SCOPED_TRACE(c.lat);
    EXPECT_EQ(Lookup(c.lat, c.lng), c.country);
  }
}

TEST_F(LocationTest, AStartingServiceIsCheckedAtMostTwentyTimes) {
  EXPECT_EQ(Lookup(40.4168, -3.7038, 5), "ES");
  // Five checks while starting and one that finds the service running.
  EXPECT_EQ(fake_->checks, 6);
  // This service would need 1000 checks, so the look-up gives up at the limit. It must stop the
  // service even though it never ran.
  Lookup(40.4168, -3.7038, 1000);
  EXPECT_EQ(fake_->checks, Location::MaxStatusChecks);
  EXPECT_TRUE(fake_->stopped);
}

TEST_F(LocationTest, AnyFailureGivesNoResult) {
  server_.SetOverride("GET", "/geocode/xml", {.status = 500, .body = "down"});
  EXPECT_EQ(Lookup(40.4168, -3.7038), std::nullopt);
  // The status reads OK but the XML is cut off, so a look-up that searched the text without
  // parsing it would be misled.
  server_.SetOverride("GET", "/geocode/xml", {.body = "<GeocodeResponse><status>OK"});
  EXPECT_EQ(Lookup(40.4168, -3.7038), std::nullopt);
  // The override is removed and the server stopped, so the next look-up fails for want of a
  // connection and not because of a bad answer. The fixture's teardown then stops the server a
  // second time.
  server_.ClearOverrides();
  server_.Stop();
  EXPECT_EQ(Lookup(40.4168, -3.7038), std::nullopt);
  EXPECT_EQ(Location::CountryFromXml("not xml"), std::nullopt);
  // Of two country components the first in document order wins, so the answer is FR and not ES.
  EXPECT_EQ(Location::CountryFromXml(
                "<r><status>OK</status><result><address_component><short_name>FR</short_name>"
                "<type>country</type></address_component><address_component><short_name>ES"
                "</short_name><type>country</type></address_component></result></r>"),
            "FR");
}

}  // namespace
