/*
 * Runs server tests with an error policy that keeps failures in a list, which the test reads
 * through policy_.
 */
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "server/loaders/server_error_policy.h"
#include "support/server_road_fixture.h"

// ServerRoadTest with an error policy that records every failure instead of opening pop-ups.
class RecordingPolicy : public repositories::ServerConexion::ServerErrorPolicy {
 public:
  using ObjError = repositories::ServerConexion::request::ObjError;
  void DefaultRequestKo(const ObjError& error) override { failures.push_back(error); }
  bool AchievementsRequestKo(const ObjError&) override { return true; }
  void HandlerFailure(const ObjError& error, const std::exception&) override {
    failures.push_back(error);
  }
  // Request failures and handler failures share this list in order of arrival; the exception
  // itself is not kept.
  std::vector<ObjError> failures;
};

class PolicyRoadTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    policy_ = std::make_shared<RecordingPolicy>();
    // Installed after the base set-up, so the recorder is the policy current when the test body
    // starts.
    repositories::ServerConexion::ServerErrorPolicy::SetCurrent(policy_);
  }
  void TearDown() override {
    // Uninstalled before the base tears down, the reverse of SetUp.
    repositories::ServerConexion::ServerErrorPolicy::SetCurrent(nullptr);
    ServerRoadTest::TearDown();
  }
  std::shared_ptr<RecordingPolicy> policy_;
};
