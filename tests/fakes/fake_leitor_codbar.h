#pragma once
// An optical bar-code reader on a pseudo-terminal: the slave side is the "serial port" the window opens,
// the fake writes each code on the master side as the reader does, ended by carriage return and line feed.
#include <QByteArray>
#include <QString>

namespace korva::test {

class FakeLeitorCodBar {
  public:
    FakeLeitorCodBar();  // raises std::runtime_error when no pseudo-terminal can be had
    ~FakeLeitorCodBar();
    FakeLeitorCodBar(const FakeLeitorCodBar&) = delete;
    FakeLeitorCodBar& operator=(const FakeLeitorCodBar&) = delete;

    // The device path the window opens as its port.
    QString porta() const { return porta_; }
    // Writes "<codigo>\r\n".
    void le(const QString& codigo);
    // Writes the bytes as they stand (a reader that frames its packets itself).
    void envia(const QByteArray& dados);

  private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up between the window's open and close
    QString porta_;
};

}  // namespace korva::test
