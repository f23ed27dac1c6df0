#include "cattle/calculation/chave_acesso_acerto.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QRegularExpression>
#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "edoc/control/componente_fiscal.h"
#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/net/xml_answer.h"

namespace calculo {

namespace {

struct Documento {
    xmlDocPtr doc = nullptr;
    explicit Documento(const QString& texto) {
        const QByteArray bytes = texto.toUtf8();
        doc = net::readXmlAnswer(bytes, "resposta.xml").release();
    }
    ~Documento() {
        if (doc) xmlFreeDoc(doc);
    }
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;
};

QString nome(xmlNodePtr n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

QString texto(xmlNodePtr n) {
    xmlChar* t = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
    xmlFree(t);
    return s;
}

xmlNodePtr primeiroFilho(xmlNodePtr n) {
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// "2026-12-10T08:05:00-03:00" -> "10/12/2026 08:05:00"
QString dataAutorizacao(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}:\\d{2}:\\d{2})"));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(3) + '/' + m.captured(2) + '/' + m.captured(1) + ' ' + m.captured(4) : t;
}

// One element of the answer or of a protocol group: situation, its text, key, protocol and date.
void lerCampo(xmlNodePtr c, TRetornoManager& r) {
    const QString n = nome(c);
    if (n == QLatin1String("cStat") || n == QLatin1String("cSitNFe"))
        r.situacao = texto(c);
    else if (n == QLatin1String("xMotivo"))
        r.descricaoSituacao = texto(c);
    else if (n == QLatin1String("chNFe"))
        r.chaveAcesso = texto(c);
    else if (n == QLatin1String("nProt"))
        r.protocolo = texto(c);
    else if (n == QLatin1String("dhRecbto"))
        r.dataAutorizacao = dataAutorizacao(texto(c));
}

// The children of a group (the answer's root, a full note's infProt, a summary), later ones overwriting
// earlier ones; the protocol groups inside are read in their turn.
void lerGrupo(xmlNodePtr grupo, TRetornoManager& r) {
    for (xmlNodePtr c = grupo ? grupo->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (nome(c) == QLatin1String("protNFe"))
            lerGrupo(primeiroFilho(c), r);
        else if (nome(c) == QLatin1String("resNFe"))
            lerGrupo(c, r);
        else
            lerCampo(c, r);
    }
}

}  // namespace

void lerRetornoDistribuicaoNFe(const QString& conteudo, TRetornoManager& retorno) {
    Documento d(conteudo);
    xmlNodePtr raiz = d.doc ? xmlDocGetRootElement(d.doc) : nullptr;
    if (!raiz) return;
    TRetornoManager r = retorno;
    lerGrupo(raiz, r);
    retorno = r;
}

QString ultimoDocZip(const QString& resposta) {
    Documento d(resposta);
    if (!d.doc) return {};
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(d.doc), xmlXPathFreeContext);
    xmlXPathRegisterNs(ctx.get(), BAD_CAST "nfe", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> res(
        xmlXPathEvalExpression(BAD_CAST "//nfe:docZip", ctx.get()), xmlXPathFreeObject);
    if (!res || !res->nodesetval || res->nodesetval->nodeNr == 0) return {};
    return texto(res->nodesetval->nodeTab[res->nodesetval->nodeNr - 1]);
}

SituacaoChave situacaoDistribuicao(const QString& resposta, const std::function<QString(const QString&)>& descompacta) {
    TRetornoManager r;
    const QString zip = ultimoDocZip(resposta);
    lerRetornoDistribuicaoNFe(zip.isEmpty() ? resposta : descompacta(zip), r);
    SituacaoChave s;
    static const QStringList cancelada = {"653", "101", "135", "151", "2", "3"};
    if (r.situacao == QLatin1String("100") || r.situacao == QLatin1String("150") || r.situacao == QLatin1String("1"))
        s.situacao = QStringLiteral("AUTORIZADA");
    else if (cancelada.contains(r.situacao))
        s.situacao = QStringLiteral("CANCELADA");
    else
        s.situacao = QStringLiteral("NÃO AUTORIZADA");
    if (!r.situacao.isEmpty() && s.situacao == QStringLiteral("NÃO AUTORIZADA"))
        s.detalhe = r.situacao + QStringLiteral(" - ") + r.descricaoSituacao;
    else
        s.detalhe = r.descricaoSituacao;
    if (r.situacao.isEmpty()) s.detalhe = resposta.trimmed().left(200);
    s.naoEncontrada = r.situacao.isEmpty() || r.situacao == QLatin1String("137");
    return s;
}

CadastroPropriedade cadastroPropriedade(db::Connection& c, double idPropriedade) {
    const db::ResultSet rs = c.select(
        "SELECT ES.CODIGO_ORGAO_SEFAZ, P.CNPJ_PROPRIEDADE, PE.UTILIZA_CNPJ_SEFAZ, PE.CNPJ, E.CPF_CNPJ "
        "FROM KORVA_PEC.PROPRIEDADE_RURAL P LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = P.CEP "
        "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = CI.UF "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
        "LEFT JOIN KORVA_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = P.ID_ENTIDADE WHERE P.ID_PROPRIEDADE_RURAL = :P",
        {{"P", idPropriedade}});
    CadastroPropriedade cad;
    if (rs.rows.isEmpty()) return cad;
    const auto& r = rs.rows[0];
    cad.orgaoSefaz = r[0].toString();
    QString numero = r[1].toString().trimmed();
    if (numero.isEmpty())
        numero = (r[2].isNull() || r[2].toInt() == 0 ? r[4].toString() : r[3].toString()).trimmed();
    cad.cnpj = ZerosEsquerda(SomenteNumeros(numero.isEmpty() ? r[4].toString() : numero), 14);
    return cad;
}

void VerificacaoChaveAcesso::verifica(db::Connection& c, const NotaTerceiro& nota) {
    if (!(nota.tipoNota == QLatin1String("J") || nota.tipoNota == QLatin1String("C")) ||
        nota.especie != QLatin1String("NFe"))
        return;
    const QString chave = nota.chave.trimmed();
    if (chave.isEmpty())
        throw Recusa(QStringLiteral(
            "A chave de acesso deve ser informada quando nota for complementar ou terceiro e espécie for NFe! "));
    const CadastroPropriedade cad = cadastroPropriedade(c, nota.idPropriedade);
    if (chave.mid(6, 14) != cad.cnpj)
        throw Recusa(QStringLiteral("O CNPJ: ") + chave.mid(6, 14) +
                     QStringLiteral(" informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou "
                                    "Entidade: ") +
                     cad.cnpj + QStringLiteral(" !"));
    if (chave == ultimaChave_ && ultimaAutorizada_) return;

    const QString erro = ValidaChaveAcesso(chave, cad.orgaoSefaz.toInt(), cad.cnpj, nota.dataEmissao, 55,
                                           nota.serie.toInt(), int(nota.numero), QString());
    if (!erro.trimmed().isEmpty()) throw Recusa(erro);
    if (nota.modelo != 5) return;

    SituacaoChave s;
    if (modoGerenciador) {
        s.detalhe = c.scalar("SELECT KORVA_FIS.PKG_MDE.FN_SITUACAO_CHAVE(:pn_cod_empresa, :pv_tipo_consulta, :pv_chave) "
                             "FROM DUAL",
                             {{"pn_cod_empresa", nota.codigoEmpresa}, {"pv_tipo_consulta", "NFE"}, {"pv_chave", chave}})
                        .toString();
        const QString maiusculo = s.detalhe.toUpper();
        s.situacao = maiusculo.contains(QStringLiteral("CANCELAD"))   ? QStringLiteral("CANCELADA")
                     : maiusculo.contains(QStringLiteral("AUTORIZAD")) ? QStringLiteral("AUTORIZADA")
                                                                       : QStringLiteral("NÃO AUTORIZADA");
    } else {
        if (!distribuicao) throw std::runtime_error("Consulta da chave de acesso na SEFAZ não configurada.");
        const QString resposta = distribuicao(cad.orgaoSefaz, chave);
        // A component that failed answers with its exception text: the post stops on it.
        if (resposta.startsWith(QLatin1String("EXCEPTION"))) throw std::runtime_error(resposta.toStdString());
        s = situacaoDistribuicao(resposta, [](const QString& zip) { return ComponenteFiscal::DescompactarXMLZip(zip); });
    }
    if (s.situacao == QLatin1String("AUTORIZADA")) {
        ultimaAutorizada_ = true;
        ultimaChave_ = chave;
        return;
    }
    ultimaAutorizada_ = false;
    if (s.detalhe.contains(QLatin1String("foi consultada 1 vezes")))
        throw Recusa(QStringLiteral("\"A chave foi consultada 1 vezes em menos de 180 segundos\" na SEFAZ!"));
    const QString naoEncontrada = QStringLiteral("não\u00A0foi\u00A0encontrada");
    QString rotulo;
    if (s.detalhe.contains(naoEncontrada))
        rotulo = QStringLiteral("Não\u00A0encontrada");
    else if (s.naoEncontrada)
        // A key the authority does not know is not saved: the clerk is told so, with its answer.
        rotulo = QStringLiteral("Não\u00A0encontrada") + (s.detalhe.isEmpty() ? QString() : QStringLiteral(": ") + s.detalhe);
    else if (s.situacao.contains(QLatin1String("CANCELADA")))
        rotulo = QStringLiteral("Cancelada");
    else
        rotulo = s.detalhe.isEmpty() ? QStringLiteral("Erro") : QStringLiteral("Erro: ") + s.detalhe;
    throw Recusa(QStringLiteral("Não é possível gravar, porque a Nota de Terceiro ") + QString::number(qint64(nota.numero)) +
                 QStringLiteral(", Chave de Acesso ") + chave + QStringLiteral(" está ") + s.situacao +
                 QStringLiteral(" - \"") + rotulo + QStringLiteral("\" na SEFAZ!"));
}

}  // namespace calculo
