#pragma once
// The logos of the slip forms are neutral placeholders of our own: the bank's
// short name in a plain frame. No bank's artwork is reproduced.
#include <QImage>

#include <string>

namespace bq {

// The placeholder of the bank with the three-digit code, `aspecto` times as
// wide as high, drawn at a resolution that prints sharp.
QImage LogotipoBanco(const std::string& codigo, double aspecto);

} // namespace bq
