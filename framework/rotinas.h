#pragma once
// Plain routines on texts, numbers and dates shared by the printing layouts, the bank-slip windows and the
// e-document consoles. None of them touches the database.
//
// "Blank" here is the space character only: tabs and other white space are ordinary characters.
// Positions given to or returned by these routines count from 1, as the callers' layouts do.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>

// --- Text shaping (fixed-width printing) ---------------------------------------------------------

QString TiraBrancos(const QString& texto);          // without leading and trailing blanks
QString TiraBrancosEsquerda(const QString& texto);  // without leading blanks
QString TiraBrancosDireita(const QString& texto);   // without trailing blanks

// The fill is computed from the length of the text as given, while the trimmed text is what gets written:
// a text that carries its own blanks comes back shorter than the width. Stored layouts rely on this.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaDireitaCorta(const QString& texto, int largura);  // also cut to the width
QString AlinhaEsquerda(const QString& texto, int largura);
QString AlinhaEsquerdaCorta(const QString& texto, int largura);
QString Centraliza(const QString& texto, int largura);  // leading blanks only
QString ZerosEsquerda(const QString& texto, int largura);

// Widens the text at its blanks up to the width (cuts a longer text to the width).
QString JustificaTexto(const QString& texto, int largura);

QString ReplicaCaractere(QChar caractere, int quantidade);
QString ReplicaTexto(const QString& texto, int quantidade);
QString TrocaCaractere(const QString& texto, QChar antigo, QChar novo);
// Removes `quantidade` characters from `posicao` (from 1); out-of-range positions leave the text as is.
QString ApagaTexto(const QString& texto, int posicao, int quantidade);

QString SomenteNumeros(const QString& texto);      // only "0".."9", in order
QString SomenteNumerosCNPJ(const QString& texto);  // the digits as a number of at least 14 digits
QString RemoveAcentos(const QString& texto);

// --- Numbers, dates and values ----------------------------------------------------------------------

// Brazilian-formatted number ("1.234,56"): "." groups thousands, "," marks the decimals. The default
// comes back for anything that does not convert; never raises.
double TextoParaValor(const QString& texto, double padrao);

// Rounds to `decimais` places, ties to even (2.5 -> 2, 3.5 -> 4).
double Arredonda(quint8 decimais, double valor);

QString MesExtenso(int mes);  // "Janeiro".."Dezembro"; raises for a month outside 1..12

struct TDataHora {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};
void DecodificaDataHora(TDataHora& dataHora, const QDateTime& valor);

QVariant Nvl(const QVariant& valor, const QVariant& padrao);

// Full path of the library file this code was loaded from (the module, not the host program).
QString CaminhoModulo();

// --- Check digits and digests -----------------------------------------------------------------------

// Modulus 10 (weights 2,1,... with the digits of each product added) or 11 (weights 2..9); characters
// that are not digits are skipped. Any other modulus gives 0.
int DigitoModulo(const QString& numero, int modulo);

// Weights 2..pesoMaximo from the right, cycling; every character must be a digit. With `resto` the
// remainder of the sum by 11, otherwise the check digit (0 when the remainder is 0 or 1).
QString DigitoModulo11(const QString& numero, int pesoMaximo, bool resto);

// Number filled with zeros to 7 digits, weights 2,7,6,5,4,3,2 from the left.
QString DigitoModulo11Peso7(const QString& numero);

// Bank-slip checks of the banking federation's layout. A code of another length than 44 (bar code) or
// 47 (typeable line) is not valid; a character that is not a digit raises.
bool ValidaCodigoBarrasBoleto(const QString& codigo);
bool ValidaLinhaDigitavelBoleto(const QString& linha);

// Tax numbers of people (CPF, 11 digits) and companies (CNPJ, 14 characters) by the tax registry's rule,
// with the punctuation (".", "-", "/", blanks) stripped first. A number made of one repeated character is
// never issued and is refused. A CNPJ's first twelve characters may be letters or digits (the
// alphanumeric CNPJ issued since July 2026; letters compared in upper case), its two check digits digits.
bool cpfValido(const QString& cpf);
bool cnpjValido(const QString& cnpj);

using TSHA1Digest = std::array<quint8, 20>;

// SHA-1 of the text taken one byte per character.
void GeraSHA1(const QString& texto, TSHA1Digest& digest);
QString SHA1ParaHex(const TSHA1Digest& digest);  // 40 lower-case hexadecimal digits

// Radix-64 rendering with the alphabet "0-9A-Za-z+/" (digits first) and no "=" padding.
QString CodificaBase64(const QString& texto);
