#include "VnOptionsCipher.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <gcrypt.h>

#include <stdexcept>

namespace {

constexpr qsizetype kMtCipherBlock = 8;  // Blowfish's block
constexpr qsizetype kMtStoredBlock = 16; // what a stored text grows by

void MtEnsureGcrypt() {
  // The host or another library may have set libgcrypt up already; doing it
  // twice is an error there.
  if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  }
}

// One handle per call: handles are not safe to share between threads, and
// the cost is nothing next to a web request.
QByteArray MtBlowfish(const QByteArray &data, const QString &keyText, bool encrypt) {
  MtEnsureGcrypt();
  const QByteArray key = QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Md5);
  gcry_cipher_hd_t handle = nullptr;
  if (gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CBC, 0) != 0)
    throw std::runtime_error("Blowfish is not available");
  // Some key texts give a "weak" Blowfish key; stored options made with such a
  // key must still open.
  gcry_cipher_ctl(handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
  const char zeroIv[kMtCipherBlock] = {};
  QByteArray out(data.size(), '\0');
  gcry_error_t err = gcry_cipher_setkey(handle, key.constData(), std::size_t(key.size()));
  if (gcry_err_code(err) == GPG_ERR_WEAK_KEY)
    err = 0;
  if (err == 0)
    err = gcry_cipher_setiv(handle, zeroIv, sizeof zeroIv);
  if (err == 0)
    err = encrypt ? gcry_cipher_encrypt(handle, out.data(), std::size_t(out.size()), data.constData(),
                                        std::size_t(data.size()))
                  : gcry_cipher_decrypt(handle, out.data(), std::size_t(out.size()), data.constData(),
                                        std::size_t(data.size()));
  gcry_cipher_close(handle);
  if (err != 0)
    throw std::runtime_error("Blowfish failed");
  return out;
}

bool MtIsHexText(const QString &text) {
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
      return false;
  return true;
}

} // namespace

QString VnMtEncipher(const QString &plain, const QString &keyText) {
  QByteArray buffer = plain.toUtf8();
  const qsizetype blocks = qMax<qsizetype>(1, (buffer.size() + kMtStoredBlock - 1) / kMtStoredBlock);
  buffer.resize(blocks * kMtStoredBlock, '\0');
  return QString::fromLatin1(MtBlowfish(buffer, keyText, true).toHex()).toUpper();
}

QString VnMtDecipher(const QString &stored, const QString &keyText) {
  if (stored.isEmpty() || stored.size() % (2 * kMtCipherBlock) != 0 || !MtIsHexText(stored))
    return {};
  const QByteArray plain = MtBlowfish(QByteArray::fromHex(stored.toLatin1()), keyText, false);
  const qsizetype end = plain.indexOf('\0');
  return QString::fromUtf8(end < 0 ? plain : plain.left(end));
}
