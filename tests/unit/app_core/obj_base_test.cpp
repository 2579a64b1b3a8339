/*
 * Drives the macro-listed fields of small records through the three outputs of the base class:
 * key/value pairs for forms, an indented text listing, and a log listing. The probes are chosen so
 * that one field's name refers to another, a value is absent, a record nests in a record, and a
 * secret sits among plain fields. The order of names in OBJ_FIELDS is the order of the output, so
 * the tests can index pairs by position.
 */
#include "app_core/obj_base.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using core::KeyText;
using core::ObjBase;

struct ObjPostBuyAlarmsProbe : ObjBase {
  std::string AlarmIdField = "challengeAlarmConfigId";
  int AlarmId = 0;
  OBJ_FIELDS(ObjBase, AlarmIdField, AlarmId)
};

struct ObjInner : ObjBase {
  int X = 1;
  std::vector<std::int32_t> Ids{4, 5};
  OBJ_FIELDS(ObjBase, X, Ids)
};

struct ObjOuter : ObjBase {
  int Code = 401;
  std::optional<std::string> Message;
  bool Flag = true;
  float Ratio = 2.5f;
  ObjInner Inner;
  std::string FieldGoalsSpecial = "fg";
  OBJ_FIELDS(ObjBase, Code, Message, Flag, Ratio, Inner, FieldGoalsSpecial)
};

struct ObjLogIn : ObjBase {
  std::string UserField = "username";
  std::string User = "ana";
  std::string PasswordField = "password";
  core::SecretText Password = "hunter2";
  OBJ_FIELDS(ObjBase, UserField, User, PasswordField, Password)
};

// Derived record: own fields first, then the base's.
struct ObjDerived : ObjPostBuyAlarmsProbe {
  int Extra = 9;
  OBJ_FIELDS(ObjPostBuyAlarmsProbe, Extra)
};

TEST(ObjBaseTest, KeyPairsFollowTheFieldConvention) {
  ObjPostBuyAlarmsProbe body;
  body.AlarmId = 3;
  // A name ending in "Field" yields the value of the field it refers to, not its own text:
  // AlarmIdField gives "3", never "challengeAlarmConfigId".
  EXPECT_EQ(body.ToKeyString(), (std::vector<KeyText>{{"AlarmIdField", "3"}, {"AlarmId", "3"}}));
  ObjDerived derived;
  derived.AlarmId = -2;
  // The lookup spans the whole chain, so a base field still finds its partner when asked through
  // the derived record.
  EXPECT_EQ(derived.ToKeyString(),
            (std::vector<KeyText>{{"Extra", "9"}, {"AlarmIdField", "-2"}, {"AlarmId", "-2"}}));
}

TEST(ObjBaseTest, AbsentValuesAndMissingReferredFields) {
  ObjOuter outer;
  const auto pairs = outer.ToKeyString();
  EXPECT_EQ(pairs[1], (KeyText{"Message", ""}));                      // absent value: empty text
  EXPECT_EQ(pairs[5], (KeyText{"FieldGoalsSpecial", std::nullopt}));  // no field "GoalsSpecial"
  EXPECT_EQ(ObjBase::GetFromList(outer, "Nope"), std::nullopt);
  EXPECT_EQ(ObjBase::GetFromList(outer, "Flag"), "True");
}

TEST(ObjBaseTest, ListingNestsRecordsAndIntegerLists) {
  ObjOuter outer;
  // Dashes grow by five per level: 1 for the outer fields, 6 for Inner's, 11 for the list items. A
  // blank line closes the nested record.
  const std::string expected =
      "\n"
      "|-Code:401\n"
      "|-Message:null\n"
      "|-Flag:True\n"
      "|-Ratio:2.5\n"
      "|-Inner:\n"
      "|------X:1\n"
      "|------Ids:\n|-----------4\n|-----------5\n"
      "\n"
      "|-FieldGoalsSpecial:fg\n";
  EXPECT_EQ(outer.ToString(), expected);
}

TEST(ObjBaseTest, SecretsNeverPrintButFormsReadThem) {
  ObjLogIn login;
  engine::LogCapture log;
  login.ToLog();
  EXPECT_FALSE(log.Contains("hunter2"));
  EXPECT_TRUE(log.Contains("|-Password:****"));
  // PasswordField refers to Password, so the secret could leak through either pair; both are
  // checked here.
  for (const auto& [key, value] : login.ToKeyString()) EXPECT_NE(value, "hunter2") << key;
  EXPECT_EQ(ObjBase::GetFromList(login, "Password"), "hunter2");
}

}  // namespace
