/*
 * Looks certificate and guide layouts up by routine name in one table and prints the chosen one
 * from a window. Both execute routines follow the same path: check the row against the window's
 * shape, publish the window in its module variable, size the printer, then hand the layout to a
 * shared helper that runs the job. The table starts empty, so registration has to come before a
 * lookup or print can succeed. The output comes from a replaceable function shared by both
 * routines. The display name is worked out from the routine name alone, without the table.
 */
#include "printing/certificates/layouts_impressao.h"

#include <map>

#include "framework/korva_documentos.h"
#include "platform/db/query.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"

using report::Cpp;
using report::Lpp;

namespace {

// Built on the first call, so rows can be registered from another file's static initialisation.
// Being a sorted map, it also fixes the order in which the names are listed.
std::map<QString, LayoutImpressao>& tabela() {
    static std::map<QString, LayoutImpressao> t;
    return t;
}

// Empty until a replacement is given; empty means the default choice between screen and printer.
std::function<report::OutputOptions(bool)>& saida() {
    static std::function<report::OutputOptions(bool)> s;
    return s;
}

// Refuses a row whose shape differs from the caller's or whose entry point is null, so the callers
// can call the pointer without testing it. The avulso_dravik row, asked for as a Janela, raises.
// The reference points into the table and lasts until the table is cleared.
const LayoutImpressao& linhaDe(const QString& nome, FormaLayout forma) {
    const LayoutImpressao* l = buscaLayout(nome);
    if (!l || l->forma != forma || (forma == FormaLayout::Janela ? !l->entradaJanela : !l->entradaAvulsa))
        throw ErroCarregandoDll("erro tratado");
    return *l;
}

// Opens the printer, runs the layout and closes the printer whatever the layout did.
template <class Chamada>
void imprimeFechando(report::TextPrinter& p, bool visualiza, Chamada chamada) {
    p.output = saidaImpressaoCertificado(visualiza);
    p.Abrir();
    // A print goes where the print dialog says (a printer or a PDF file); cancelled, nothing is printed.
    if (p.output.device == report::Device::Printer && !p.Setup()) return;
    try {
        chamada();
    } catch (...) {
        p.Fechar();
        throw;
    }
    p.Fechar();
}

GeometriaLayout so(int linhas) { return GeometriaLayout{linhas, {}, {}, {}}; }
GeometriaLayout com(int linhas, int colunas, Lpp lpp, Cpp fonte) { return GeometriaLayout{linhas, colunas, lpp, fonte}; }

}  // namespace

void GeometriaLayout::aplica(report::TextPrinter& p) const {
    p.TamanhoQteLinhas = linhas;
    if (colunas) p.TamanhoQteColunas = *colunas;
    if (lpp) p.TamanhoQteLPP = *lpp;
    if (fonte) p.FonteTamanhoPadrao = *fonte;
}

const std::vector<LayoutImpressao>& layoutsCertificado() {
    using D = DocumentoLayout;
    using F = FormaLayout;
    // The fields are positional: after the page geometry come the edible geometry, the window
    // entry point and the stand-alone one. The stand-alone row therefore passes an explicit
    // nullptr before its function. No row here gives an edible geometry, so layout_comestivel does
    // not change the page set from these rows.
    static const std::vector<LayoutImpressao> linhas = {
        {"ex_impressao_certificado_sanitario_avulso_dravik", D::Certificado, F::Avulsa, 1,
         "U_Impressao_Certificado_Sanitario_Avulso_Dravik", so(44), {}, nullptr, imprimirCertificadoAvulsoDravik},
        {"ex_impressao_certificado_sanitario_selvor", D::Certificado, F::Janela, 2,
         "U_Impressao_Certificado_Sanitario_Selvor", so(44), {}, imprimirCertificadoSelvor},
        {"ex_impressao_certificado_sanitario_selvornorte", D::Certificado, F::Janela, 2,
         "U_Impressao_Certificado_Sanitario_SelvorNorte", so(44), {}, imprimirCertificadoSelvorNorte},
        {"ex_impressao_certificado_sanitario_dravik", D::Certificado, F::Janela, 2,
         "U_Impressao_Certificado_Sanitario_Dravik", so(44), {}, imprimirCertificadoDravik},
        {"ex_impressao_certificado_sanitario_kestril", D::Certificado, F::Janela, 1,
         "U_ImpressaoCertificadoSanitarioKesTril", com(48, 135, Lpp::Seis, Cpp::S17cpp), {}, imprimirCertificadoKestril},
        {"ex_impressao_certificado_sanitario_orvane", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Orvane", com(57, 155, Lpp::Oito, Cpp::S20cpp), {}, imprimirCertificadoOrvane},
        {"ex_impressao_certificado_sanitario_orvane_ambrosa", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Orvane_Ambrosa", com(57, 155, Lpp::Oito, Cpp::S20cpp), {},
         imprimirCertificadoOrvaneAmbrosa},
        {"ex_impressao_certificado_sanitario_orvane_trelvik", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Orvane_Trelvik", com(57, 155, Lpp::Oito, Cpp::S20cpp), {},
         imprimirCertificadoOrvaneTrelvik},
        {"ex_ImpressaoCertificadoSanitarioOrvaneVelcaro", D::Certificado, F::Janela, 1,
         "U_ImpressaoCertificadoSanitarioOrvaneVelcaro", com(57, 155, Lpp::Oito, Cpp::S20cpp), {},
         imprimirCertificadoOrvaneVelcaro},
        {"ex_impressao_certificado_sanitario_tamaru", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Tamaru", so(44), {}, imprimirCertificadoTamaru},
        {"ex_impressao_certificado_sanitario_tamaru_para", D::Certificado, F::Janela, 2,
         "U_Impressao_Certificado_Sanitario_Tamaru_Para", so(51), {}, imprimirCertificadoTamaruPara},
        {"ex_impressao_certificado_sanitario_irsolva", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Irsolva", so(44), {}, imprimirCertificadoIrsolva},
        {"ex_impressao_certificado_sanitario_jendara", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Jendara", com(57, 155, Lpp::Oito, Cpp::S20cpp), {}, imprimirCertificadoJendara},
        {"ex_impressao_certificado_sanitario_wistrel", D::Certificado, F::Janela, 1,
         "U_ImpressaoCertificadoSanitarioWisTrel", com(64, 160, Lpp::Oito, Cpp::S17cpp), {}, imprimirCertificadoWistrel},
        {"ex_impressao_certificado_sanitario_lurvento", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Lurvento", so(44), {}, imprimirCertificadoLurvento},
        {"ex_impressao_certificado_sanitario_zarembo", D::Certificado, F::Janela, 1,
         "U_Impressao_Certificado_Sanitario_Zarembo", GeometriaLayout{44, 160, {}, {}}, {}, imprimirCertificadoZarembo},
        {"ex_impressao_certificado_sanitario_mervatos", D::Certificado, F::Janela, 1,
         "U_ImpressaoCertificadoSanitarioMervatos", com(44, 136, Lpp::Seis, Cpp::S17cpp), {}, imprimirCertificadoMervatos},
        {"ex_impressao_certificado_sanitario_plen_via", D::Certificado, F::Janela, 1,
         "U_ImpressaoCertificadoSanitarioPlenvia", com(48, 136, Lpp::Seis, Cpp::S17cpp), {}, imprimirCertificadoPlenvia},
    };
    return linhas;
}

// The rows are copied, but nome and unidade stay pointers to the caller's text, which has to
// outlive the table's use of them.
void registraLayouts(const std::vector<LayoutImpressao>& linhas) {
    for (const LayoutImpressao& l : linhas) tabela().insert_or_assign(QString::fromLatin1(l.nome), l);
}

void limpaLayouts() { tabela().clear(); }

// The pointer stays good while other names are registered, since map nodes do not move.
// Registering the same name overwrites the row behind it, and limpaLayouts ends it.
const LayoutImpressao* buscaLayout(const QString& nome) {
    const auto it = tabela().find(nome);
    return it == tabela().end() ? nullptr : &it->second;
}

// Names come in case-sensitive order, so a name starting ex_Impressao is listed before one
// starting ex_impressao.
std::vector<QString> nomesLayouts(std::optional<DocumentoLayout> documento) {
    std::vector<QString> out;
    for (const auto& [nome, l] : tabela())
        if (!documento || l.documento == *documento) out.push_back(nome);
    return out;
}

QString nomeLayoutUsuario(const QString& rotina) {
    QString resto = rotina;
    if (resto.startsWith(QLatin1String("ex_"), Qt::CaseInsensitive)) resto = resto.mid(3);
    // The words of the name, written apart by "_" or by capitals ("ImpressaoGuiaTransitoKesTril").
    QStringList palavras;
    QString atual;
    for (const QChar ch : resto) {
        // A capital closes a word only when one is being collected, so a capital at the start or
        // after an underscore yields no empty word, and neither do doubled underscores. The
        // capitalising loop below relies on this when it takes p[0]. KesTril becomes kes and tril,
        // shown as Kes Tril.
        if (ch == '_' || (ch.isUpper() && !atual.isEmpty())) {
            if (!atual.isEmpty()) palavras << atual.toLower();
            atual.clear();
        }
        if (ch != '_') atual += ch;
    }
    if (!atual.isEmpty()) palavras << atual.toLower();
    if (!palavras.isEmpty() && palavras.first() == QLatin1String("impressao")) palavras.removeFirst();
    QString documento;
    // Strips a leading word sequence once; after a document has been found, later calls do
    // nothing. A name shorter than the sequence compares unequal.
    auto tira = [&](const QStringList& inicio, const QString& nome) {
        if (!documento.isEmpty() || palavras.mid(0, int(inicio.size())) != inicio) return;
        documento = nome;
        palavras = palavras.mid(int(inicio.size()));
    };
    tira({"certificado", "sanitario"}, QStringLiteral("Certificado Sanitário"));
    tira({"guia", "transito"}, QStringLiteral("Guia de Trânsito"));
    // The word avulso goes with the document, not with the plant's form:
    // ex_impressao_certificado_sanitario_avulso_dravik reads Certificado Sanitário Avulso -
    // Dravik.
    if (!documento.isEmpty() && !palavras.isEmpty() && palavras.first() == QLatin1String("avulso")) {
        documento += QStringLiteral(" Avulso");
        palavras.removeFirst();
    }
    for (QString& p : palavras) p[0] = p[0].toUpper();
    const QString forma = palavras.join(' ');
    // An unknown document shows the remaining words, and a name with none left, such as
    // ex_impressao, comes back as given.
    if (documento.isEmpty()) return forma.isEmpty() ? rotina : forma;
    return forma.isEmpty() ? documento : documento + QStringLiteral(" - ") + forma;
}

void executaLayout(const QString& nome, TF_CertificadoInspecao& janela, bool visualiza,
                   const std::function<void(report::TextPrinter&)>& preparaImpressora) {
    const LayoutImpressao& l = linhaDe(nome, FormaLayout::Janela);
    janela.ChecouDiversos = false;
    janela.ImprimeDiversos = false;
    F_CertificadoInspecao = &janela;
    report::TextPrinter& p = *(l.impressora == 2 ? janela.RDprint2 : janela.RDprint1);
    (l.geometriaComestivel && janela.layout_comestivel != 0 ? *l.geometriaComestivel : l.geometria).aplica(p);
    // Runs after the row's geometry, so what it sets wins.
    if (preparaImpressora) preparaImpressora(p);
    // A layout may put its own text into the report query; the window's own text is back after the print,
    // so the next print of any layout reads the window's rows.
    const QString sqlJanela = janela.Q_RelatorioCertificado->sql().text();
    // Declared after sqlJanela and before the print, so its destructor runs when the print has
    // ended, also on an error, while the saved text still exists. An unchanged text is not set
    // again.
    struct RestauraSql {
        TF_CertificadoInspecao& j;
        const QString& sql;
        ~RestauraSql() {
            if (j.Q_RelatorioCertificado->sql().text() != sql) j.Q_RelatorioCertificado->setSql(sql);
        }
    } restaura{janela, sqlJanela};
    imprimeFechando(p, visualiza, [&] { l.entradaJanela(&F_CertificadoInspecao); });
}

// The row's printer slot and edible geometry are not consulted here, and the window's SQL is not
// saved and restored as it is for the certificate window.
void executaLayoutAvulso(const QString& nome, TF_CertificadoInspecaoAvulsa& janela, bool visualiza) {
    const LayoutImpressao& l = linhaDe(nome, FormaLayout::Avulsa);
    F_CertificadoInspecaoAvulsa = &janela;
    report::TextPrinter& p = *janela.RDprint1;
    l.geometria.aplica(p);
    imprimeFechando(p, visualiza, [&] { l.entradaAvulsa(&F_CertificadoInspecaoAvulsa); });
}

// An empty function brings the default output back.
void DefineSaidaImpressaoCertificado(std::function<report::OutputOptions(bool visualiza)> s) { saida() = std::move(s); }

report::OutputOptions saidaImpressaoCertificado(bool visualiza) {
    if (saida()) return saida()(visualiza);
    return report::OutputOptions{visualiza ? report::Device::Screen : report::Device::Printer, {}, {}};
}
