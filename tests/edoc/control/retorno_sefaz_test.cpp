// Reading the tax authority's answers into the answer records.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "edoc/control/retorno_sefaz.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

struct Retorno {
    explicit Retorno(TRetornoManager r) : r(std::move(r)) {}
    TRetornoManager r;
};

const char* kConsultaCancelada = R"(<retConsSitNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">
<tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>50</cUF>
<dhRecbto>2024-03-06T09:00:00-04:00</dhRecbto><chNFe>50240312345678000195550010000010011123456710</chNFe>
<protNFe versao="4.00"><infProt><chNFe>50240312345678000195550010000010011123456710</chNFe>
<dhRecbto>2024-03-05T14:07:09-04:00</dhRecbto><nProt>150240000123456</nProt><cStat>100</cStat>
<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>
<retCancNFe versao="4.00"><infCanc><chNFe>50240312345678000195550010000010011123456710</chNFe>
<dhRecbto>2024-03-06T08:00:00-04:00</dhRecbto><nProt>150240000777777</nProt></infCanc></retCancNFe>
</retConsSitNFe>)";

}  // namespace

TEST(RetornoSefaz, ConsultaDeNotaCanceladaIgnoraAutorizacao) {
    Retorno c(lerRetornoConsulta(kConsultaCancelada));
    EXPECT_EQ(c.r.situacao, "101");
    EXPECT_TRUE(c.r.protocolo.isEmpty());
    EXPECT_EQ(c.r.dataAutorizacao, "06/03/2024 09:00:00");
    EXPECT_EQ(c.r.protocoloCancelamento, "150240000777777");
    EXPECT_EQ(c.r.dataCancelamento, "2024-03-06T08:00:00-04:00");
    ASSERT_TRUE(c.r.XML.has_value());
    EXPECT_TRUE(c.r.XML->join('\n').contains("retCancNFe"));

    QString autorizada = kConsultaCancelada;
    autorizada.replace("<cStat>101</cStat>", "<cStat>100</cStat>");
    Retorno a(lerRetornoConsulta(autorizada));
    EXPECT_EQ(a.r.protocolo, "150240000123456");
    EXPECT_EQ(a.r.dataAutorizacao, "05/03/2024 14:07:09");

    Retorno f(formatarRetornoConsulta(a.r, 0));
    EXPECT_EQ(f.r.situacao, "A");
    EXPECT_EQ(f.r.modeloDocumento, "55");
    EXPECT_EQ(f.r.serie_documento, "001");
    EXPECT_EQ(f.r.numero_documento, "000001001");
    EXPECT_EQ(f.r.formaEmissao, "1");
    EXPECT_FALSE(f.r.EPEC);
}

TEST(RetornoSefaz, EventosEncerramentoERecibos) {
    Retorno m(lerRetornoConsulta(R"(<retConsSitMDFe><cStat>132</cStat><procEventoMDFe><eventoMDFe/>
<retEventoMDFe><infEvento><tpEvento>110112</tpEvento><chMDFe>5024</chMDFe><nProt>9001</nProt>
<dhRegEvento>2024-03-07T10:00:00-04:00</dhRegEvento></infEvento></retEventoMDFe></procEventoMDFe></retConsSitMDFe>)"));
    EXPECT_EQ(m.r.protocoloEncerramento, "9001");
    EXPECT_EQ(m.r.dataEncerramento, "2024-03-07T10:00:00-04:00");
    EXPECT_TRUE(m.r.protocoloCancelamento.isEmpty());
    EXPECT_TRUE(m.r.dataCancelamento.isEmpty());

    Retorno e(lerRetornoEvento(R"(<envEvento><retEvento><infEvento><chNFe>K</chNFe><cStat>135</cStat>
<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><xEvento>Cancelamento</xEvento></infEvento></retEvento></envEvento>)"));
    EXPECT_EQ(e.r.situacao, "135");
    EXPECT_EQ(e.r.descricaoRetorno, "Evento registrado e vinculado a NF-e. Cancelamento");

    Retorno r(lerRetornoRecibo(R"(<retConsReciNFe><cStat>104</cStat><xMotivo>Lote processado</xMotivo><protNFe>
<infProt><chNFe>K</chNFe><nProt>777</nProt><dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><cStat>100</cStat>
</infProt></protNFe></retConsReciNFe>)"));
    EXPECT_EQ(r.r.recibo, "777");
    EXPECT_EQ(r.r.situacao, "100");

    TRetornoRecibo lote = lerRetornoLote(R"(<retConsReciNFe><nRec>1</nRec><cStat>104</cStat>
<protNFe><infProt><chNFe>A</chNFe></infProt></protNFe><protNFe><infProt><chNFe>B</chNFe></infProt></protNFe>
<protNFe><infProt><chNFe>C</chNFe></infProt></protNFe></retConsReciNFe>)", 2);
    ASSERT_EQ(lote.protNFe.size(), 2);
    EXPECT_EQ(lote.protNFe[1].chaveAcesso, "B");
}

TEST(RetornoSefaz, ListaDeEventosEConsumoIndevido) {
    const QString xml = R"(<retConsSitNFe><cStat>100</cStat><procEventoNFe><evento/><retEvento><infEvento>
<tpEvento>110110</tpEvento><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><nProt>8801</nProt>
<dhRegEvento>2024-03-05T14:07:09-03:00</dhRegEvento></infEvento></retEvento></procEventoNFe>
<procEventoNFe><evento/><retEvento><infEvento><tpEvento>110111</tpEvento><cStat>135</cStat><nProt>8802</nProt>
</infEvento></retEvento></procEventoNFe></retConsSitNFe>)";
    TRetEventos ev = lerRetornoEventos(xml);
    ASSERT_EQ(ev.Eventos.size(), 2);
    EXPECT_EQ(ev.Eventos[0].evento, "Carta de Correção");
    EXPECT_EQ(ev.Eventos[0].data, "05/03/2024 14:07:09");
    EXPECT_EQ(ev.Eventos[1].evento, "Cancelamento");
    EXPECT_EQ(ev.Eventos[1].protocolo, "8802");
    EXPECT_THROW(
        {
            try {
                lerRetornoEventos("<retConsSitNFe><cStat>656</cStat></retConsSitNFe>");
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "656 - Consumo Indevido");
                throw;
            }
        },
        std::exception);
    EXPECT_THROW(lerRetornoConsulta("<não é xml"), std::exception);
}

TEST(RetornoSefaz, CodigosDatasEEtiquetas) {
    const QList<QPair<int, QString>> casos = {{100, "A"}, {135, "C"}, {539, "D"}, {104, "P"},
                                              {110, "G"}, {132, "E"}, {656, "X"}, {0, "D"}};
    for (const auto& [codigo, letra] : casos) EXPECT_EQ(situacaoPorCStat(codigo), letra) << codigo;
    EXPECT_EQ(situacaoEventoPorCStat(135), "A");
    EXPECT_EQ(situacaoEventoPorCStat(128), "P");
    EXPECT_EQ(converterDataHoraSefaz("2024-03-05T14:07:09-03:00"), "05/03/2024 14:07:09");
    EXPECT_EQ(formatarDataHoraEvento("-03:00", QDateTime(QDate(2024, 3, 5), QTime(8, 5, 1))),
              "2024-03-05T08:05:01-03:00");
    EXPECT_EQ(extrairTag("<a><nProt>123</nProt></a>", "<nProt", "</nProt"), "123");
    EXPECT_EQ(extrairTag("<a></a>", "<nProt", "</nProt"), "");
    EXPECT_EQ(descricaoTipoEvento("110112"), "Encerramento");
    EXPECT_EQ(descricaoTipoEvento("210200"), "");
    EXPECT_THROW(descricaoTipoEvento("x"), std::exception);
}
