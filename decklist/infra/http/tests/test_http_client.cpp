// SPDX-License-Identifier: GPL-3.0-or-later
// The client against a capturing peer on 127.0.0.1.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTimer>

#include "infra/testsupport/CapturingPeer.h"
#include "infra/http/HttpClient.h"

namespace decklist::infra::http {
namespace {

using decklist::infra::testing::CapturingPeer;
using decklist::infra::testing::OkReply;

HttpRequest Get(quint16 port, std::string target) {
  return HttpRequest{"GET", "127.0.0.1", port, std::move(target), {{"Accept", "*/*"}}, ""};
}

TEST(HttpClient, BodiesInEveryFraming) {
  CapturingPeer peer;
  const std::string binary("GBK \xC4\xE3\x00\r\n", 9);
  peer.AddReply(OkReply(binary));
  peer.AddReply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n");
  peer.AddReply("HTTP/1.1 200 OK\r\n\r\nuntil the close");
  HttpClient client;
  std::string body;
  EXPECT_TRUE(client.Fetch(Get(peer.Port(), "/1"), body).ok);
  EXPECT_EQ(body, binary);
  EXPECT_TRUE(client.Fetch(Get(peer.Port(), "/2"), body).ok);
  EXPECT_EQ(body, "abcde");
  EXPECT_TRUE(client.Fetch(Get(peer.Port(), "/3"), body).ok);
  EXPECT_EQ(body, "until the close");
  ASSERT_EQ(peer.Requests().size(), 3u);
  EXPECT_EQ(peer.Requests()[0], "GET /1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n");
}

TEST(HttpClient, CookiesAreSentBack) {
  CapturingPeer peer;
  peer.AddReply(OkReply("", "Set-Cookie: sid=abc; Path=/\r\nSet-Cookie: lang=zh\r\n"));
  peer.AddReply(OkReply(""));
  HttpClient client;
  std::string body;
  ASSERT_TRUE(client.Fetch(Get(peer.Port(), "/first"), body).ok);
  ASSERT_TRUE(client.Fetch(Get(peer.Port(), "/second"), body).ok);
  ASSERT_EQ(peer.Requests().size(), 2u);
  EXPECT_EQ(peer.Requests()[0].find("Cookie:"), std::string::npos);
  EXPECT_EQ(peer.Requests()[1], "GET /second HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nCookie: sid=abc; lang=zh\r\n\r\n");
}

TEST(HttpClient, RedirectIsAFailureAndNotFollowed) {
  CapturingPeer peer;
  peer.AddReply("HTTP/1.1 301 Moved\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n");
  peer.AddReply(OkReply("should not be fetched"));
  HttpClient client;
  std::string body;
  const HttpResult result = client.Fetch(Get(peer.Port(), "/"), body);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.status, 301);
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST(HttpClient, RefusedConnectionFails) {
  quint16 closedPort;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  HttpClient client;
  std::string body;
  EXPECT_FALSE(client.Fetch(Get(closedPort, "/"), body).ok);
}

// A silent peer: the time-out ends the wait as a failure. While the client
// waits, timers still fire, and a second request is refused.
TEST(HttpClient, TimeOutKeepsEventsFlowingAndRefusesASecondRequest) {
  CapturingPeer peer;
  HttpClient client;
  client.SetTimeoutMs(300);
  bool timerFired = false;
  HttpResult nested;
  QTimer::singleShot(50, [&] {
    timerFired = true;
    std::string ignored;
    nested = client.Fetch(Get(peer.Port(), "/nested"), ignored);
  });
  std::string body;
  const HttpResult result = client.Fetch(Get(peer.Port(), "/slow"), body);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "time-out");
  EXPECT_TRUE(timerFired);
  EXPECT_FALSE(nested.ok);
  EXPECT_EQ(peer.Requests().size(), 1u);
  EXPECT_FALSE(client.Busy());
}

}  // namespace
}  // namespace decklist::infra::http
