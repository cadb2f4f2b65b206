// Internet streams from servers on 127.0.0.1 that the tests start: an ICY server of our own and
// Debian's icecast2 fed by ffmpeg as source client.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "httpstreamtest.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMetaInterval = 8192;

// A metadata block: the length byte and the text padded to 16 bytes.
std::string MetaBlock(const std::string& text) {
  std::string padded = text;
  padded.resize((text.size() + 15) / 16 * 16, '\0');
  return std::string(1, static_cast<char>(padded.size() / 16)) + padded;
}

// A string literal with its embedded NULs (without the terminating one).
template <size_t N>
std::string Texts(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

TEST_F(StreamTest, IcyStreamPlaysWithHeadersTitlesAndRawBytes) {
  const QString mp3 = MakeSine(scratch_, "radio.mp3", 1000, 8.0,
                               {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0"});
  const std::string audio = ReadBytes(mp3).toStdString();
  ASSERT_GT(audio.size(), size_t{6 * kMetaInterval});

  LocalServer server;
  std::promise<void> opened;
  std::shared_future<void> openedSignal = opened.get_future().share();
  std::atomic<bool> askedForMetadata{false};
  server.Serve([&](int client, const std::string& request) {
    askedForMetadata = request.find("Icy-MetaData: 1") != std::string::npos;
    SendAll(client,
            "ICY 200 OK\r\nicy-name:Radio One\r\nicy-genre:Pop\r\n"
            "content-type:audio/mpeg\r\nicy-metaint:" +
                std::to_string(kMetaInterval) + "\r\n\r\n");
    for (size_t at = 0, block = 0; at < audio.size(); at += kMetaInterval, ++block) {
      if (block == 3) {
        openedSignal.wait_for(20s);  // the rest only once the client holds the handle
      }
      SendAll(client, audio.substr(at, kMetaInterval));
      if (at + kMetaInterval <= audio.size()) {
        const char* title = block == 0   ? "StreamTitle='First';StreamUrl='';"
                            : block == 3 ? "StreamTitle='Second';StreamUrl='';"
                                         : "";
        SendAll(client, *title ? MetaBlock(title) : std::string(1, '\0'));
      }
    }
  });

  Received received;
  const ZSoundHandle handle =
      ZSoundOpenUrl(server.Url(), kZSoundStreamMetadata, received.Callback());
  ASSERT_NE(handle, 0u) << ZSoundErrorText(ZSoundErrorCode());
  received.handle = handle;
  opened.set_value();
  EXPECT_TRUE(askedForMetadata);

  const std::string headers = ZSoundGetTags(handle, ZSoundTags::IcyHeaders);
  EXPECT_EQ(headers, Texts("ICY 200 OK\0icy-name:Radio One\0icy-genre:Pop\0"
                           "content-type:audio/mpeg\0icy-metaint:8192\0\0"));
  EXPECT_EQ(ZSoundGetLength(handle), -1);
  EXPECT_FALSE(ZSoundSetPosition(handle, 0));
  EXPECT_EQ(ZSoundErrorCode(), ZSoundError::NotSeekable);

  ASSERT_TRUE(ZSoundPlay(handle, false));
  const std::vector<float> left = PlayOut(handle, 200);
  EXPECT_EQ(ZSoundIsActive(handle), ZSoundActivity::Stopped);  // the server closed: played out
  ASSERT_GT(left.size(), size_t{kRate * 7});
  const std::vector<float> middle(left.begin() + kRate, left.begin() + 3 * kRate);
  EXPECT_NEAR(ZeroCrossingFrequency(middle, kRate), 1000.0, 3.0);
  EXPECT_EQ(ZSoundGetTags(handle, ZSoundTags::Metadata),
            Texts("StreamTitle='Second';StreamUrl='';\0\0"));
  ZSoundFreeChannel(handle);

  EXPECT_TRUE(received.SawExactly(audio));
  std::lock_guard lock(received.mutex);
  // The new title shows with the first block after the metadata that announced it, and not
  // with the audio before it, so that a recording splits exactly there.
  bool sawSecond = false;
  for (const auto& [bytes, title] : received.titles) {
    const bool second = title.find("Second") != std::string::npos;
    EXPECT_EQ(second, bytes > size_t{4 * kMetaInterval})
        << "after " << bytes << " bytes the title is " << title;
    sawSecond = sawSecond || second;
  }
  EXPECT_TRUE(sawSecond);
}

TEST_F(StreamTest, AacIcyStreamPlaysWithItsTitle) {
  const QString aac =
      MakeSine(scratch_, "radio.aac", 1000, 6.0, {"-c:a", "aac", "-b:a", "96k", "-f", "adts"});
  const std::string audio = ReadBytes(aac).toStdString();
  ASSERT_GT(audio.size(), size_t{2 * kMetaInterval});
  std::string stream;
  for (size_t at = 0; at < audio.size(); at += kMetaInterval) {
    stream += audio.substr(at, kMetaInterval);
    if (at + kMetaInterval <= audio.size()) {
      stream += at == 0 ? MetaBlock("StreamTitle='Tone';") : std::string(1, '\0');
    }
  }
  LocalServer server;
  server.Serve([&](int client, const std::string&) {
    SendAll(client, "ICY 200 OK\r\nicy-name:Tone Radio\r\ncontent-type:audio/aacp\r\nicy-metaint:" +
                        std::to_string(kMetaInterval) + "\r\n\r\n" + stream);
  });
  Received received;
  const ZSoundHandle handle =
      ZSoundOpenUrl(server.Url(), kZSoundStreamMetadata, received.Callback());
  ASSERT_NE(handle, 0u) << ZSoundErrorText(ZSoundErrorCode());
  EXPECT_EQ(ZSoundGetLength(handle), -1);
  ASSERT_TRUE(ZSoundPlay(handle, false));
  const std::vector<float> left = PlayOut(handle, 200);
  EXPECT_NEAR(left.size() / double{kRate}, 6.0, 0.2);
  ASSERT_GT(left.size(), size_t{kRate * 3});
  EXPECT_NEAR(ZeroCrossingFrequency({left.begin() + kRate, left.begin() + 3 * kRate}, kRate),
              1000.0, 3.0);
  EXPECT_EQ(ZSoundGetTags(handle, ZSoundTags::Metadata), Texts("StreamTitle='Tone';\0\0"));
  ZSoundFreeChannel(handle);
  ASSERT_TRUE(received.WaitForEnd());
  std::lock_guard lock(received.mutex);
  EXPECT_TRUE(received.bytes == audio) << "the callback's bytes differ from the stream's audio";
}

TEST_F(StreamTest, DroppedConnectionEndsTheStreamWithTheEndCall) {
  const QString mp3 = MakeSine(scratch_, "cut.mp3", 440, 10.0, {"-c:a", "libmp3lame"});
  const std::string audio = ReadBytes(mp3).toStdString();
  LocalServer server;
  server.Serve([&](int client, const std::string&) {
    SendAll(client, "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n");
    SendAll(client, audio.substr(0, audio.size() / 4));  // then the line drops
  });
  Received received;
  const ZSoundHandle handle = ZSoundOpenUrl(server.Url(), 0, received.Callback());
  ASSERT_NE(handle, 0u) << ZSoundErrorText(ZSoundErrorCode());
  EXPECT_EQ(ZSoundGetTags(handle, ZSoundTags::Metadata), "");
  ZSoundPlay(handle, false);
  const std::vector<float> left = PlayOut(handle, 200);
  EXPECT_EQ(ZSoundIsActive(handle), ZSoundActivity::Stopped);
  EXPECT_NEAR(left.size() / double{kRate}, 2.5, 0.3);
  ZSoundFreeChannel(handle);
  std::lock_guard lock(received.mutex);
  EXPECT_EQ(received.endCalls, 1);
  EXPECT_EQ(received.bytes, audio.substr(0, audio.size() / 4));
}

TEST_F(StreamTest, DeadOrMissingServersFailWithoutHanging) {
  ZSoundSetNetTimeouts(500, 500);
  {
    // Accepts, then stays silent until the test is over: only the time-out can end the wait,
    // and the bound, far below the server's patience, holds even on a loaded machine.
    std::promise<void> over;
    const std::shared_future<void> overSignal = over.get_future().share();
    LocalServer silent;
    silent.Serve([overSignal](int, const std::string&) { overSignal.wait_for(120s); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ZSoundOpenUrl(silent.Url(), 0), 0u);
    EXPECT_EQ(ZSoundErrorCode(), ZSoundError::Timeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    over.set_value();
  }
  const RefusingPort closed;
  EXPECT_EQ(ZSoundOpenUrl("http://127.0.0.1:" + std::to_string(closed.Port()) + "/", 0), 0u);
  EXPECT_EQ(ZSoundErrorCode(), ZSoundError::Network);
  EXPECT_EQ(ZSoundOpenUrl("ftp://127.0.0.1/", 0), 0u);
  EXPECT_EQ(ZSoundErrorCode(), ZSoundError::Parameter);

  LocalServer refusing;
  refusing.Serve(
      [](int client, const std::string&) { SendAll(client, "HTTP/1.0 404 Not Found\r\n\r\n"); });
  EXPECT_EQ(ZSoundOpenUrl(refusing.Url(), 0), 0u);
  EXPECT_EQ(ZSoundErrorCode(), ZSoundError::Network);
}

TEST_F(StreamTest, RedirectIsFollowed) {
  const QString mp3 = MakeSine(scratch_, "moved.mp3", 1000, 2.0, {"-c:a", "libmp3lame"});
  const std::string audio = ReadBytes(mp3).toStdString();
  LocalServer target;
  target.Serve([&](int client, const std::string&) {
    SendAll(client, "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n" + audio);
  });
  LocalServer mover;
  mover.Serve([&](int client, const std::string&) {
    SendAll(client, "HTTP/1.0 302 Found\r\nLocation: " + target.Url("/real") + "\r\n\r\n");
  });
  const ZSoundHandle handle = ZSoundOpenUrl(mover.Url(), 0);
  ASSERT_NE(handle, 0u) << ZSoundErrorText(ZSoundErrorCode());
  ZSoundPlay(handle, false);
  Render(4410);
  EXPECT_NEAR(ZeroCrossingFrequency(Take(Render(kRate / 2), 2, 0), kRate), 1000.0, 3.0);
  ZSoundFreeChannel(handle);
}

// Ends a helper program, by force when it does not stop when asked.
void Stop(QProcess& process) {
  if (process.state() != QProcess::NotRunning) {
    process.terminate();
    if (!process.waitForFinished(5000)) {
      process.kill();
      process.waitForFinished(2000);
    }
  }
}

// Debian's icecast2 on a free local port, fed by ffmpeg as source client; both are stopped
// with the test.
class Icecast {
 public:
  explicit Icecast(const ScratchFolder& scratch) : scratch_(scratch) {
    // The server drops to user nobody when started as root: it must reach its log folder.
    QDir().mkpath(logs());
    QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ExeOther);
    QFile::setPermissions(logs(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::WriteOther | QFileDevice::ExeOther);
  }
  ~Icecast() {
    StopSource();
    StopServer();
  }

  // Starts the server and waits until it answers. The port is free when chosen but icecast2
  // binds it itself, so another program may take it in between: the server then exits, or
  // someone else answers, and the next attempt takes a new port.
  bool Start() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      {
        LocalServer probe;
        port_ = probe.Port();
      }
      WriteBytes(scratch_.file("icecast.xml"), Config().toUtf8());
      server_.start("icecast2", {"-c", scratch_.file("icecast.xml")});
      if (server_.waitForStarted(10000) &&
          WaitFor([this] { return Answers() || server_.waitForFinished(0); }, 30000) && Answers()) {
        return true;
      }
      StopServer();
    }
    return false;
  }
  std::string MountUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/live"; }

  void StartSource(const QString& mp3) {
    source_.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-re", "-i", mp3, "-c:a", "copy",
                             "-content_type", "audio/mpeg", "-ice_name", "Test Radio", "-f", "mp3",
                             QString("icecast://source:sourcepw@127.0.0.1:%1/live").arg(port_)});
  }
  void StopSource() { Stop(source_); }
  // Sets the running title through the server's admin interface.
  bool SetTitle(const std::string& title) {
    const QByteArray auth = QByteArray("admin:adminpw").toBase64();
    const std::string answer =
        Ask("GET /admin/metadata?mount=/live&mode=updinfo&song=" + title +
            " HTTP/1.0\r\nAuthorization: Basic " + auth.toStdString() + "\r\n\r\n");
    return answer.find(" 200 ") != std::string::npos;
  }

 private:
  QString logs() const { return scratch_.file("logs"); }

  QString Config() const {
    return QString(
               "<icecast><limits><sources>2</sources><burst-size>16384</burst-size></limits>"
               "<authentication><source-password>sourcepw</source-password>"
               "<admin-user>admin</admin-user><admin-password>adminpw</admin-password>"
               "</authentication><hostname>127.0.0.1</hostname>"
               "<listen-socket><port>%1</port><bind-address>127.0.0.1</bind-address>"
               "</listen-socket><fileserve>0</fileserve><paths><logdir>%2</logdir>"
               "<webroot>/usr/share/icecast2/web</webroot>"
               "<adminroot>/usr/share/icecast2/admin</adminroot></paths>"
               "<logging><errorlog>error.log</errorlog><accesslog>access.log</accesslog>"
               "<loglevel>2</loglevel></logging><security><chroot>0</chroot>%3</security>"
               "</icecast>")
        .arg(port_)
        .arg(logs())
        .arg(getuid() == 0 ? "<changeowner><user>nobody</user><group>nogroup</group>"
                             "</changeowner>"
                           : "");
  }

  // An HTTP request to the port and the first part of its answer; empty when none came.
  std::string Ask(const std::string& request) const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
      timeval limit{10, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
      SendAll(fd, request);
      char buffer[512];
      const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
      answer.assign(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
    }
    close(fd);
    return answer;
  }

  // Whether our icecast2, not some other program, answers at the port.
  bool Answers() const {
    return Ask("GET / HTTP/1.0\r\n\r\n").find("Server: Icecast") != std::string::npos;
  }

  void StopServer() { Stop(server_); }

  const ScratchFolder& scratch_;
  int port_ = 0;
  QProcess server_;
  QProcess source_;
};

TEST_F(StreamTest, IcecastServerWithSourceClient) {
  ASSERT_TRUE(HaveProgram("icecast2"))
      << "icecast2 is missing (scripts/install-deps.sh installs it)";
  const QString mp3 =
      MakeSine(scratch_, "live.mp3", 1000, 30.0, {"-c:a", "libmp3lame", "-b:a", "128k"});
  Icecast icecast(scratch_);
  ASSERT_TRUE(icecast.Start()) << ReadBytes(scratch_.file("logs/error.log")).toStdString();
  icecast.StartSource(mp3);

  // The mount appears once the source has connected.
  Received received;
  ZSoundHandle handle = 0;
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (!handle && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(300ms);
    handle = ZSoundOpenUrl(icecast.MountUrl(), kZSoundStreamMetadata, received.Callback());
  }
  ASSERT_NE(handle, 0u) << ZSoundErrorText(ZSoundErrorCode());
  received.handle = handle;
  const std::string headers = ZSoundGetTags(handle, ZSoundTags::IcyHeaders);
  EXPECT_NE(headers.find("icy-name:Test Radio"), std::string::npos) << headers;
  EXPECT_NE(headers.find("icy-metaint:"), std::string::npos);

  ZSoundPlay(handle, false);
  Render(8820);
  EXPECT_NEAR(ZeroCrossingFrequency(Take(Render(kRate / 2), 2, 0), kRate), 1000.0, 3.0);

  ASSERT_TRUE(icecast.SetTitle("Next%20Song"));
  size_t bytesAtChange = 0;
  {
    std::lock_guard lock(received.mutex);
    bytesAtChange = received.bytes.size();
  }
  const int interval = std::stoi(headers.substr(headers.find("icy-metaint:") + 12));
  size_t bytesWhenSeen = 0;
  for (int i = 0; i < 100 && !bytesWhenSeen; ++i) {
    Render(4410);
    std::lock_guard lock(received.mutex);
    for (const auto& [bytes, title] : received.titles) {
      if (bytes > bytesAtChange && title.find("Next Song") != std::string::npos) {
        bytesWhenSeen = bytes;
        break;
      }
    }
  }
  ASSERT_GT(bytesWhenSeen, 0u) << "the new title never showed";
  EXPECT_LE(bytesWhenSeen - bytesAtChange, static_cast<size_t>(interval) + 16384);

  // The source goes away: the server ends the mount and our stream ends cleanly.
  icecast.StopSource();
  PlayOut(handle, 400);
  EXPECT_EQ(ZSoundIsActive(handle), ZSoundActivity::Stopped);
  ZSoundFreeChannel(handle);
  std::lock_guard lock(received.mutex);
  EXPECT_EQ(received.endCalls, 1);
}

}  // namespace
