-- Indexes an installation has on the keys its programs join and look up by,
-- and that the tables above leave out: the allocation number of budget and
-- revenue lines (commitments, payments, receipts and deductions join them by
-- FICHA), a supplier's CPF/CNPJ (the supplier windows and the person file
-- search by it) and the procurement number of the item, proposal and winner
-- tables. Not unique here, since test fixtures insert a row twice on
-- purpose.
CREATE INDEX IX_DESDIS_FICHA ON DESDIS (FICHA);
CREATE INDEX IX_RECDIS_FICHA ON RECDIS (FICHA);
CREATE INDEX IX_DESFOR_INSMF ON DESFOR (INSMF);
CREATE INDEX IX_CADPROLIC_NUMLIC ON CADPROLIC (NUMLIC, ITEM);
CREATE INDEX IX_CADPRO_NUMLIC ON CADPRO (NUMLIC);
CREATE INDEX IX_CADPRO_PROPOSTA_NUMLIC ON CADPRO_PROPOSTA (NUMLIC);
CREATE INDEX IX_CADPRO_FINAL_NUMLIC ON CADPRO_FINAL (NUMLIC);
