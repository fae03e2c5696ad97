-- Indexes on the allocation numbers that every installation keys its budget
-- and revenue lines by: commitments, payments, receipts and deductions join
-- them by FICHA. Not unique here, since test fixtures insert a line twice on
-- purpose.
CREATE INDEX IX_DESDIS_FICHA ON DESDIS (FICHA);
CREATE INDEX IX_RECDIS_FICHA ON RECDIS (FICHA);
