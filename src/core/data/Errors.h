#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string>

namespace girn {

// Base of the errors raised by the core. The text is the one the error
// translation reads, so it keeps the platform's own wording.
class Error : public std::exception {
public:
  explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
  const QString &message() const noexcept { return m_message; }
  const char *what() const noexcept override { return m_utf8.c_str(); }

private:
  QString m_message;
  std::string m_utf8;
};

// A text that is not a number or date where one is required.
class ConversionError : public Error {
public:
  using Error::Error;
};

// Dataset layer: a field that does not exist, an operation on a closed or
// empty dataset. Messages follow the wording "<dataset>: Field '<name>' not found".
class DatasetError : public Error {
public:
  using Error::Error;
};

// Reading or writing a file failed.
class FileError : public Error {
public:
  using Error::Error;
};

// An error reported by the Firebird server or client library. The message
// holds the status vector's lines joined by line feeds, without the generic
// "Dynamic SQL Error"/"SQL error code" lines.
class DatabaseError : public Error {
public:
  DatabaseError(QString message, int sqlCode = 0, long gdsCode = 0)
      : Error(std::move(message)), m_sqlCode(sqlCode), m_gdsCode(gdsCode) {}
  int sqlCode() const noexcept { return m_sqlCode; }
  long gdsCode() const noexcept { return m_gdsCode; }

private:
  int m_sqlCode;
  long m_gdsCode;
};

} // namespace girn
