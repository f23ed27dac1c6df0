#pragma once
// TX2 text of a CT-e 4.00 (road modal) or an MDF-e 3.00 (road modal) to its XML. Each field line is
// "<tag>_<number>=<value>" ("<tag>_rodo_<number>" for the manifest's road modal): the number, from the
// component's field map, places the tag in its group of the published layout where the tag alone
// would be ambiguous; otherwise the tag is looked up in the group being written. Elements come out in
// the layout's order whatever the text's order.
//
// CT-e:  "incluirCTe", the header fields, "salvarCTe", then the repeatable groups, each row between
//        "incluir<group>" and "salvar<group>" (InfNFe, InfNF, InfOutros, Comp, infQ, emiDocAnt with
//        idDocAntEle inside, infCTeMultimodal, infCTeComp, ObsCont).
// MDF-e: "incluirenviMDFe", "idLote=", "versao=", the header fields, "salvarenviMDFe", then the groups
//        (infMunCarrega, infPercurso, infMunDescarga with infCTe and infNFe inside, lacres, Rodo,
//        INFCIOT, condutor, veicReboque, disp, INFCONTRATANTE, seg with NAVER inside, infPag, Comp,
//        infPrazo).
// One document per text. Header fields of layouts older than these (the Part's 2.00 and 3.00
// fields with no place in 4.00 / 3.00) are left out.
#include <QByteArray>
#include <QString>

namespace fiscal {

struct DfeXml {
    QString key;     // the 44-digit access key
    QByteArray xml;  // <CTe xmlns="http://www.portalfiscal.inf.br/cte">… or <MDFe …>, unsigned
};

// qrCodeUrl: the address of the QR code's consultation (configuration); when given, infCTeSupl /
// infMDFeSupl carry "<url>?chCTe=<key>&tpAmb=<n>" (chMDFe for the manifest). Raise Tx2Error naming the
// line for an unknown field or group, a group left open, or a key that does not match its fields.
DfeXml convertCteTx2(const QString& tx2, const QString& schemaDir, const QString& qrCodeUrl = {});
DfeXml convertMdfeTx2(const QString& tx2, const QString& schemaDir, const QString& qrCodeUrl = {});

}  // namespace fiscal
