/*
 * Starts a private Firebird 3 server for the tests that listens only on loopback, with its
 * configuration, lock, temporary and data folders under a fresh temporary root. The constructor
 * runs prepare, which checks the Debian install, the server user and the SYSDBA password and
 * builds the root, then launch, which picks a port and starts the process. Any failing step stores
 * a skip reason instead of throwing. FirebirdServerTest shares one server across a suite and skips
 * each test when it is not running; connection settings, users and data folders are handed out
 * against it, and destruction kills it and removes the root.
 */
#include "support/FirebirdServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace girn::test {

namespace {

// Where Debian's firebird3.0-server puts its pieces.
const char *const kServerBinary = "/usr/sbin/firebird";
// The password file and security database are the package's own; the security database is copied
// and never used in place.
const char *const kPasswordFile = "/etc/firebird/3.0/SYSDBA.password";
const char *const kSecurityDatabase = "/var/lib/firebird/3.0/system/security3.fdb";
const char *const kServerUser = "firebird";

// The server's root folder (messages, plugins, character sets): the
// multiarch folder below /usr/lib that holds the engine plugin.
QString SystemRoot() {
  // Scans every folder under /usr/lib and takes the first whose firebird/3.0 holds the engine
  // plugin; an empty result makes prepare skip.
  const QStringList arches = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &arch : arches) {
    const QString root = QStringLiteral("/usr/lib/%1/firebird/3.0").arg(arch);
    if (QFileInfo::exists(root + QStringLiteral("/plugins/libEngine12.so")))
      return root;
  }
  return {};
}

// ISC_PASSWORD="..." as the package writes it.
QString ReadSysdbaPassword(QString *problem) {
  QFile file(QString::fromLatin1(kPasswordFile));
  if (!file.open(QIODevice::ReadOnly)) {
    *problem = QStringLiteral("cannot read %1 (%2)").arg(file.fileName(), file.errorString());
    return {};
  }
  // Multiline so ^ and $ match at each line. The quotes are optional and the capture stops at a
  // quote or line end; an empty capture counts as no password.
  static const QRegularExpression line(QStringLiteral("^ISC_PASSWORD=\"?([^\"\\n]*)\"?\\s*$"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(QString::fromUtf8(file.readAll()));
  if (!m.hasMatch() || m.captured(1).isEmpty()) {
    *problem = QStringLiteral("no ISC_PASSWORD in %1").arg(file.fileName());
    return {};
  }
  return m.captured(1);
}

// A loopback port nobody listens on now.
int FreePort() {
  // Binding to port 0 lets the kernel choose a free port, read back with getsockname. The socket
  // is closed before the server binds, so the port may be taken in between, which launch retries
  // for. 0 means no port was found.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t length = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &length) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

bool Accepts(int port) {
  // A plain connect to the loopback port: success means something listens there, which start takes
  // as the server being ready.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

bool WriteText(const QString &path, const QString &text) {
  QFile file(path);
  // Replaces any earlier content with the text as UTF-8; false when the file cannot be opened or
  // the write reports an error.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

FirebirdServer::FirebirdServer() {
  if (prepare())
    launch();
}

// The process is killed before its QProcess is reset, so the child has ended first; the root is
// removed only when prepare got as far as making it.
FirebirdServer::~FirebirdServer() {
  // Its databases are thrown away: no need to wait for an orderly end.
  kill();
  m_process.reset();
  if (!m_root.isEmpty())
    QDir(m_root).removeRecursively();
}

// Always returns false so a failing step can simply return skip(...); SetUp later reports this
// reason.
bool FirebirdServer::skip(const QString &reason) {
  m_skipReason = QStringLiteral("Firebird server tests skipped: ") + reason;
  return false;
}

bool FirebirdServer::prepare() {
  if (!QFileInfo(QString::fromLatin1(kServerBinary)).isExecutable())
    return skip(QStringLiteral("%1 not found (Debian package firebird3.0-server, installed by scripts/setup)")
                    .arg(QString::fromLatin1(kServerBinary)));
  const QString systemRoot = SystemRoot();
  if (systemRoot.isEmpty())
    return skip(QStringLiteral("the server's folder /usr/lib/<arch>/firebird/3.0 was not found"));
  const passwd *firebird = ::getpwnam(kServerUser);
  if (!firebird)
    return skip(QStringLiteral("there is no user \"firebird\" (package firebird3.0-server)"));
  // The firebird user's ids are kept both for handing files over and for switching the child's
  // user at start.
  m_uid = firebird->pw_uid;
  m_gid = firebird->pw_gid;
  // The server runs as its own user, as its service does: root hands it
  // over, the firebird user runs it directly, anyone else cannot.
  if (::geteuid() == 0)
    m_switchUser = true;
  else if (::geteuid() != m_uid)
    return skip(QStringLiteral("the tests run neither as root nor as the firebird user, so the server "
                               "cannot run as the firebird user"));
  QString problem;
  m_password = ReadSysdbaPassword(&problem);
  if (m_password.isEmpty())
    return skip(problem);

  // mkdtemp replaces the XXXXXX in the buffer itself and creates the folder with owner-only
  // rights, so the root's name is read back from that same buffer.
  QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/girn-fbserver-XXXXXX"));
  if (!::mkdtemp(pattern.data()))
    return skip(QStringLiteral("cannot create a folder in %1").arg(QDir::tempPath()));
  m_root = QFile::decodeName(pattern);
  for (const char *sub : {"conf", "lock", "tmp", "data"})
    QDir(m_root).mkdir(QString::fromLatin1(sub));
  // A copy of the package's security database: SYSDBA keeps its password,
  // and the users the tests create stay in the copy.
  const QString security = m_root + QStringLiteral("/security3.fdb");
  if (!QFile::copy(QString::fromLatin1(kSecurityDatabase), security))
    return skip(QStringLiteral("cannot copy %1").arg(QString::fromLatin1(kSecurityDatabase)));
  const QString conf = m_root + QStringLiteral("/conf");
  const QStringList entries = QDir(systemRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // Every other entry of the system root is linked into conf so the server finds its messages and
  // plugins there, while firebird.conf, databases.conf and intl are private files.
  for (const QString &entry : entries)
    if (entry != u"firebird.conf" && entry != u"databases.conf" && entry != u"intl")
      QFile::link(systemRoot + u'/' + entry, conf + u'/' + entry);
  // The character sets must lie under the private root itself: reached
  // through a link to the system's folder, the server finds the module
  // under another name than its configuration gives and reports the
  // character sets as not installed.
  const QString intl = conf + QStringLiteral("/intl");
  QDir().mkdir(intl);
  const QStringList intlFiles = QDir(systemRoot + QStringLiteral("/intl")).entryList(QDir::Files);
  for (const QString &file : intlFiles) {
    QFile::copy(systemRoot + QStringLiteral("/intl/") + file, intl + u'/' + file);
    // Each copied character-set file is handed to the firebird user, which must read it when the
    // server runs as that user.
    handOver(intl + u'/' + file);
  }
  // databases.conf maps the alias security.db to the private copy, which createUser connects to.
  if (!WriteText(conf + QStringLiteral("/databases.conf"),
                 QStringLiteral("security.db = %1\n").arg(security)))
    return skip(QStringLiteral("cannot write the server's configuration in %1").arg(conf));
  // Ownership is changed last, once every folder and file exists; handOver changes owners only
  // when the tests run as root.
  for (const QString &path :
       {m_root, conf, intl, m_root + QStringLiteral("/lock"), m_root + QStringLiteral("/tmp"),
        m_root + QStringLiteral("/data"), security, conf + QStringLiteral("/databases.conf")})
    handOver(path);
  return true;
}

bool FirebirdServer::launch() {
  // A port found free may be taken before the server binds it: try again
  // with another.
  QString lastProblem;
  // At most three attempts. The first keeps a port already set, later ones always take a new port,
  // and only the last attempt's reason is kept.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0 || m_port == 0)
      m_port = FreePort();
    if (m_port == 0)
      return skip(QStringLiteral("no free loopback port"));
    if (start())
      return true;
    lastProblem = m_skipReason;
  }
  m_skipReason = lastProblem;
  return false;
}

bool FirebirdServer::start() {
  // Cleared so a successful start leaves no reason from an earlier failed attempt.
  m_skipReason.clear();
  const QString conf = m_root + QStringLiteral("/conf");
  // The port goes in the configuration rather than as -p, which would make
  // the server listen on every interface.
  const QString config = QStringLiteral("RemoteBindAddress = 127.0.0.1\n"
                                        "RemoteServicePort = %1\n"
                                        "SecurityDatabase = %2/security3.fdb\n"
                                        "UdfAccess = None\n")
                             .arg(m_port)
                             .arg(m_root);
  // firebird.conf is rewritten on each attempt because it carries the port.
  if (!WriteText(conf + QStringLiteral("/firebird.conf"), config))
    return skip(QStringLiteral("cannot write %1/firebird.conf").arg(conf));
  handOver(conf + QStringLiteral("/firebird.conf"));

  m_process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The inherited ISC_USER and ISC_PASSWORD are dropped, and FIREBIRD, FIREBIRD_LOCK and
  // FIREBIRD_TMP point the server at the private root instead of the system's folders.
  env.remove(QStringLiteral("ISC_USER"));
  env.remove(QStringLiteral("ISC_PASSWORD"));
  env.insert(QStringLiteral("FIREBIRD"), conf);
  env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root + QStringLiteral("/lock"));
  env.insert(QStringLiteral("FIREBIRD_TMP"), m_root + QStringLiteral("/tmp"));
  m_process->setProcessEnvironment(env);
  m_process->setWorkingDirectory(m_root);
  m_process->setProcessChannelMode(QProcess::MergedChannels);
  // Copied into locals because the modifier runs in the forked child and captures by value, not
  // through this.
  const bool switchUser = m_switchUser;
  const uid_t uid = m_uid;
  const gid_t gid = m_gid;
  m_process->setChildProcessModifier([switchUser, uid, gid] {
    // Groups, then group, then user, because after setuid the process could no longer change its
    // groups. Exit code 127 makes a failed switch show up as an early end in the wait loop below.
    if (switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
      ::_exit(127);
    // No server outlives a test that crashed (set after the change of user,
    // which clears it).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
  m_process->start(QString::fromLatin1(kServerBinary), {});
  if (!m_process->waitForStarted(10000))
    return skip(QStringLiteral("%1 did not start: %2")
                    .arg(QString::fromLatin1(kServerBinary), m_process->errorString()));
  QElapsedTimer timer;
  timer.start();
  // Polls every 50 ms for up to 20 s. An ended process is reported with its exit code, its output
  // and the last 600 characters of firebird.log; an accepted connection means ready.
  while (timer.elapsed() < 20000) {
    if (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(0)) {
      QString log;
      QFile logFile(conf + QStringLiteral("/firebird.log"));
      if (logFile.open(QIODevice::ReadOnly))
        log = QString::fromUtf8(logFile.readAll()).right(600);
      return skip(QStringLiteral("the server ended at start (exit %1) on port %2: %3 %4")
                      .arg(m_process->exitCode())
                      .arg(m_port)
                      .arg(QString::fromUtf8(m_process->readAll()).trimmed(), log.trimmed()));
    }
    if (Accepts(m_port))
      return true;
    QThread::msleep(50);
  }
  m_process->kill();
  m_process->waitForFinished(5000);
  return skip(QStringLiteral("the server did not accept connections on port %1 within 20 s").arg(m_port));
}

bool FirebirdServer::running() const {
  return m_process && m_process->state() == QProcess::Running;
}

QString FirebirdServer::host() const {
  return QStringLiteral("localhost/%1").arg(m_port);
}

QString FirebirdServer::dataFolder() const {
  return m_root + QStringLiteral("/data");
}

// Creates each level of the relative path under the data folder in turn and hands it to the
// firebird user so the server can write databases there; "a/b" makes data/a, then data/a/b.
// Folders that already exist are kept.
QString FirebirdServer::makeFolder(const QString &relative) const {
  QString path = dataFolder();
  for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
    path += u'/' + part;
    QDir().mkdir(path);
    handOver(path);
  }
  return path;
}

void FirebirdServer::handOver(const QString &path) const {
  // Only when the server switches user, since otherwise the files already belong to the user the
  // server runs as. A failed chown records a test failure without stopping.
  if (m_switchUser && ::chown(QFile::encodeName(path).constData(), m_uid, m_gid) != 0)
    ADD_FAILURE() << "cannot hand " << path.toStdString() << " to the firebird user";
}

db::ConnectionSettings FirebirdServer::sysdba(const QString &database) const {
  return login(database, QStringLiteral("SYSDBA"), m_password);
}

db::ConnectionSettings FirebirdServer::login(const QString &database, const QString &user,
                                             const QString &password) const {
  db::ConnectionSettings s;
  // The database is addressed as localhost/<port>:<path> on this server, for example the
  // security.db alias in createUser.
  s.database = host() + u':' + database;
  s.user = user;
  s.password = password;
  return s;
}

void FirebirdServer::createUser(const QString &user, const QString &password) {
  // User statements take no parameters; the names are the tests' own.
  static const QRegularExpression plainUser(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  // Names must start with a letter and hold only letters, digits and underscores, and the password
  // must contain no quote, because both are put into the statement text.
  if (!plainUser.match(user).hasMatch() || password.contains(u'\''))
    throw std::invalid_argument("user or password the tests cannot write in a statement");
  db::Connection security;
  security.open(sysdba(QStringLiteral("security.db")));
  // CREATE OR ALTER lets a test call this again for the same user; the grant lets that user create
  // its own databases.
  security.execute(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(user, password));
  security.execute(QStringLiteral("GRANT CREATE DATABASE TO USER %1").arg(user));
  security.close();
}

void FirebirdServer::kill() {
  if (!running())
    return;
  m_process->kill();
  m_process->waitForFinished(10000);
}

void FirebirdServer::stop() {
  if (!running())
    return;
  // An idle server may take its time over SIGTERM.
  m_process->terminate();
  // Waits up to 5 s for an orderly end before killing, whereas kill() never asks first.
  if (!m_process->waitForFinished(5000)) {
    m_process->kill();
    m_process->waitForFinished(10000);
  }
}

// Shared by the tests of a suite deriving from FirebirdServerTest: created in the suite's setup
// when none exists and deleted at its teardown.
FirebirdServer *FirebirdServerTest::s_server = nullptr;

void FirebirdServerTest::SetUpTestSuite() {
  if (!s_server)
    s_server = new FirebirdServer;
}

void FirebirdServerTest::TearDownTestSuite() {
  delete s_server;
  s_server = nullptr;
}

// A test whose server did not come up is skipped with the reason prepare or launch stored, not
// failed.
void FirebirdServerTest::SetUp() {
  if (!s_server->running()) {
    GTEST_SKIP() << s_server->skipReason().toStdString();
  }
}

} // namespace girn::test
